/*
 * Presents one reward in steps and hands it to GameAward. OpenPanel hides the parts, Init stores
 * the reward and starts IOnShow, which reveals the icon, the amount and then the confirm button,
 * or confirms by itself. The isPending flag ties the ways out together: confirming and closing
 * both go through Grant, which clears it, so one presented reward is granted once.
 */
#include "game/rewards/UI_Gain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/GameTools.h"
#include "game/data/SafeMath.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

#include <cmath>

namespace game {

UI_Gain* UI_Gain::instance = nullptr;

namespace {

engine::Text* TextOf(engine::GameObject* o) { return o ? o->GetComponent<engine::Text>() : nullptr; }

uint64_t ParseU64(const std::string& s) {
    uint64_t v = 0;
    return GameTools::TryParseU64(s, v) ? v : 0;
}

// Seconds are shown whole, truncated; out-of-range values are held at the int range.
int WholeSeconds(const std::string& s) {
    double v = 0;
    // NaN must be caught here, since it would pass both range tests below and has no defined
    // conversion to int.
    if (!GameTools::TryParseDouble(s, v) || std::isnan(v)) return 0;
    v = std::trunc(v);
    // The limits are tested before the cast, which is undefined for values outside the int range.
    // "90.7" gives 90 and "3000000000" gives 2147483647.
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// For kind 8 the amount text is a level, which leads through its level record to the turret. Null
// means the text is no number or a record is missing.
const TurretData* FestivalTurret(const std::string& num) {
    int level = 0;
    if (!GameTools::TryParseInt(num, level)) return nullptr;
    const CompoundLevelData* lv = UI_Config::GetCompoundLevelData(level);
    return lv ? UI_Config::GetTurretData(lv->turretId) : nullptr;
}

} // namespace

void UI_Gain::Awake() {
    instance = this;
    BindClick(m_Confirm_Btn_Obj, [this] { OnClick_Confirm_Btn(); });
}

void UI_Gain::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_Gain::OpenPanel() {
    SetShown(m_BG_Obj, true);
    SetShown(m_Gold_Img_Obj, false);
    SetShown(m_GoldNum_Text_Obj, false);
    SetShown(m_Confirm_Btn_Obj, false);
    UIParent::OpenPanel();
}

void UI_Gain::ClosePanel() {
    // In a close that follows the confirm button the flag is already clear, so nothing is granted
    // again.
    if (isPending) Grant();
    UIParent::ClosePanel();
}

void UI_Gain::Init(int _type, const std::string& _num, int /*_ishave*/, int _gainType, bool _isConfirm) {
    // Gain types other than 1 and 2 use the title object's own name as the text key; the literal
    // covers a panel without that object.
    std::string key = _gainType == 2   ? "txt_gain_finish_gametask_title"
                      : _gainType == 1 ? "txt_gain_vip_everyday_awary_title"
                      : m_Gain_Title_Obj ? m_Gain_Title_Obj->name()
                                         : std::string("m_Gain_Title_Obj");
    if (engine::Text* t = TextOf(m_Gain_Title_Obj)) t->SetText(UI_Config::GetTxt(key));
    // ShowIcon indexes its table with the kind and does not check it, so this test also keeps that
    // lookup in bounds. A new kind needs an entry there too.
    if (_type < 0 || _type > 9) {
        // Nothing could be shown or granted for it: a panel that cannot be confirmed would trap the player.
        engine::Log::Error("gain panel: reward kind ", _type, " (amount \"", _num, "\") is not one of 0-9; refused");
        isPending = false;
        UIManager::CloseUI(&gameObject());
        return;
    }
    awardType = _type;
    awardNum = _num;
    isConfirm = _isConfirm;
    isPending = true;
    StartSequence(IOnShow());
}

std::string UI_Gain::GetAmountText(int _type, const std::string& _num) {
    switch (_type) {
    case 0: return " + " + UI_Config::OnNumConversions(ParseU64(_num), 2);
    case 1: {
        double v = 0;
        GameTools::TryParseDouble(_num, v);
        return " + " + UI_Config::OnNumConversions(v, 2);
    }
    // The amount is a multiple of the offline gold: "3" at 500 gives 1500.
    case 2: return " + " + UI_Config::OnNumConversions(SafeMath::SatMul(ParseU64(_num), UI_Config::GetOfflineGold()), 2);
    // Kinds 3 and 7 show a fixed count and ignore the amount text.
    case 3: return " + 4";
    case 4:
    case 5:
    case 6:
    case 9: return " + " + UI_Config::OnTimeText(WholeSeconds(_num));
    case 7: return " + 8";
    case 8: {
        const TurretData* turret = FestivalTurret(_num);
        return turret ? UI_Config::GetTxt(turret->name) : std::string();
    }
    default: return {};
    }
}

void UI_Gain::ShowIcon() {
    auto* img = m_Gold_Img_Obj ? m_Gold_Img_Obj->GetComponent<engine::UiImage>() : nullptr;
    if (!img) return;
    if (awardType == 8) {
        if (const TurretData* turret = FestivalTurret(awardNum)) {
            try {
                img->sprite = UI_Config::LoadSprite(turret->sprite);
            } catch (const std::exception& e) {
                // A missing sprite is only logged, so the reward can still be shown and confirmed.
                engine::Log::Error("gain panel: ", e.what());
            }
        }
        return;
    }
    GameAward* award = GameAward::instance;
    if (!award) return;
    // Kinds 0-7 use their own icon, except 2 (gold) and 7 (the gift set); kind 9 has icon 8.
    static constexpr size_t kIcon[] = {0, 1, 0, 3, 4, 5, 6, 3, 0, 8};
    size_t i = kIcon[awardType];
    // Index 0 stands for kinds 0 and 2 here, as kind 8 has returned above. In festival mode both
    // take the first sprite of the second set, if it has one.
    const bool festivalGold = i == 0 && UserData::IsFestivalMode() && !award->m_Award_Sprites_2.empty();
    const auto& sprites = festivalGold ? award->m_Award_Sprites_2 : award->m_Award_Sprites;
    if (i < sprites.size()) img->sprite = sprites[i];
}

engine::Sequence UI_Gain::IOnShow() {
    ShowIcon();
    SetShown(m_Gold_Img_Obj, true);
    co_await engine::Wait(0.1f);
    if (engine::Text* t = TextOf(m_GoldNum_Text_Obj)) t->SetText(GetAmountText(awardType, awardNum));
    SetShown(m_GoldNum_Text_Obj, true);
    co_await engine::Wait(0.1f);
    if (isConfirm) {
        SetShown(m_Confirm_Btn_Obj, true);
        co_return;
    }
    // Together with the two short waits, the reward confirms itself about 1 s after the icon
    // appears. If it was granted in the meantime, the call does nothing.
    co_await engine::Wait(0.8f);
    OnClick_Confirm_Btn();
}

void UI_Gain::Grant() {
    // Cleared before the reward is handed over, so a close or a second click that follows finds
    // nothing pending.
    isPending = false;
    if (GameAward* award = GameAward::instance) {
        // Without an icon object the flight starts from a fixed point, and the reward is still
        // granted.
        glm::vec3 from = m_Gold_Img_Obj ? GameAward::UiPoint(*m_Gold_Img_Obj) : glm::vec3(540.0f, 960.0f, 0.0f);
        award->OnAddAwardAnim(awardType, awardNum, from);
    }
}

void UI_Gain::OnClick_Confirm_Btn() {
    if (!isPending) return;
    Grant();
    UIManager::CloseUI(&gameObject());
}

} // namespace game
