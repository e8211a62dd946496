/*
 * Shows two cards of the old level merging into the new one, then pays the level's reward at most
 * once per opening. Init resets the state and starts IUnlockAnim, which looks up levelData, fills
 * the reward page and only then shows the confirm button. The draw handlers all lead to OnDraw,
 * which needs levelData and sets isDrawn, so the first draw to arrive wins. The amount goes to
 * GameAward, or to CreditDirectly when there is none. The model on show is held by a weak handle
 * and removed on every way out.
 */
#include "game/board/UI_UnlockAward.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/Game.h"
#include "game/battle/Turret.h"
#include "game/data/SafeMath.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Prompt.h"
#include "game/services/GameAdvert.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

namespace game {

UI_UnlockAward* UI_UnlockAward::instance = nullptr;

namespace {

constexpr float kCardOffset = 250;  // canvas units either side of the centre
constexpr float kSlideTime = 0.5f;

// The whole text must be digits: "12a" stops early, and "-5", an empty text or a value beyond 64
// bits fails, so each of them gives 0 with a warning.
uint64_t ParseU64(const std::string& text) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warn(StaticData::CompoundLevelUrl, ": unlockAwardNum \"", text, "\" is no unsigned integer; 0 used");
        return 0;
    }
    return v;
}

double ParseDouble(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also accepts "inf" and "nan", so the finite test is needed to keep them out of
    // the balances and timers.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
        engine::Log::Warn(StaticData::CompoundLevelUrl, ": unlockAwardNum \"", text, "\" is no number; 0 used");
        return 0;
    }
    return v;
}

// Dividing first finds the overflow before it happens, and the zero test guards that division. For
// a = 3 the largest b that passes is 6148914691236517205; one more returns the maximum instead of
// wrapping to a small number.
uint64_t SatMul(uint64_t a, uint64_t b) {
    if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a) return std::numeric_limits<uint64_t>::max();
    return a * b;
}

// "%n" is replaced first and "%m" in the result of that; with an empty m, a "%m" in the text stays
// as it is.
std::string Fill(const std::string& key, const std::string& n, const std::string& m = {}) {
    std::string t = UI_Config::Replace(UI_Config::GetTxt(key), "%n", n);
    return m.empty() ? t : UI_Config::Replace(t, "%m", m);
}

// The credit of a reward when the scene has no reward granting of its own (no flying icons).
void CreditDirectly(int type, const std::string& num) {
    auto addGold = [](uint64_t g) { GameAward::AddGoldThroughBar(g); };
    switch (type) {
    case 0: addGold(ParseU64(num)); break;
    case 1: UserData::AddJewel(ParseDouble(num)); break;
    // The amount counts units of offline gold, so 60 units at a rate of 100 credit 6000 gold.
    case 2: addGold(SatMul(ParseU64(num), UI_Config::GetOfflineGold())); break;
    case 4: UserData::AddSteedUpTime(static_cast<float>(ParseDouble(num))); break;
    case 5: UserData::AddAutomaticMode(static_cast<float>(ParseDouble(num))); break;
    case 6: UserData::AddDoubleGoldTime(static_cast<float>(ParseDouble(num))); break;
    case 8:
        if (Game::instance) Game::instance->OnCreateFestivalTurret(static_cast<int>(ParseU64(num)));
        break;
    case 9: UserData::AddDoubleHarmTime(static_cast<float>(ParseDouble(num))); break;
    default: break; // gift boxes (3, 7) need the advertisement gift queue; other codes grant nothing
    }
}

} // namespace

void UI_UnlockAward::Awake() {
    instance = this;
    engine::UiBinder b(gameObject(), "UI_UnlockAward");
    m_Unlock_Panel_Obj = &b.Element("m_Unlock_Panel_Obj");
    m_Turret_List_Obj = &b.Element("m_Turret_List_Obj");
    m_Confirm_Btn_Obj = &b.Element("m_Confirm_Btn_Obj");
    m_Award_Panel_Obj = &b.Element("m_Award_Panel_Obj");
    m_Award_Item_Obj = &b.Element("m_Award_Item_Obj");
    b.Bind(m_Award_Img_Obj, "m_Award_Img_Obj");
    b.Bind(m_Award_Info_Text, "m_Award_Info_Text");
    m_Draw_Btn_Obj = &b.Element("m_Draw_Btn_Obj");
    m_DoubleAward_Item_Obj = &b.Element("m_DoubleAward_Item_Obj");
    b.Bind(m_DoubleAward_Img_Obj, "m_DoubleAward_Img_Obj");
    b.Bind(m_DoubleAward_Info_Text, "m_DoubleAward_Info_Text");
    m_DoubleDraw_Btn_Obj = &b.Element("m_DoubleDraw_Btn_Obj");
    m_Retrun_Btn_Obj = &b.Element("m_Retrun_Btn_Obj");
    // IUnlockAnim uses cards 0 to 2 without a null test and relies on this check.
    if (m_Turret_List_Obj->children().size() < 3)
        throw engine::Error("UI_UnlockAward: m_Turret_List_Obj needs three cards");
    b.Get<engine::Button>("m_Confirm_Btn_Obj").onClick.AddListener([this] { OnClick_Confirm_Btn(); });
    b.Get<engine::Button>("m_Draw_Btn_Obj").onClick.AddListener([this] { OnClick_Draw_Btn(); });
    b.Get<engine::Button>("m_DoubleDraw_Btn_Obj").onClick.AddListener([this] { OnClick_DoubleDraw_Btn(); });
    b.Get<engine::Button>("m_Retrun_Btn_Obj").onClick.AddListener([this] { OnClick_Retrun_btn(); });
}

void UI_UnlockAward::OnDestroy() {
    DestroyModel();
    if (instance == this) instance = nullptr;
}

// The model hangs under the shared model camera and not under this panel, so hiding or destroying
// the panel would otherwise leave it in view.
void UI_UnlockAward::OnDisable() { DestroyModel(); }

void UI_UnlockAward::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: at 50 degrees per
    // second a 0.02 s frame turns the model by 1 degree.
    if (engine::GameObject* m = turretObj.Get()) m->transform().Rotate({0.0f, rotateSpeed * engine::Time::deltaTime(), 0.0f});
}

void UI_UnlockAward::Init(int _newLevel) {
    newLevel = _newLevel;
    isDrawn = false;
    // Stays null until the animation has looked up the record, so a draw before that closes the
    // panel without paying.
    levelData = nullptr;
    m_Retrun_Btn_Obj->SetActive(false);
    if (m_Turret_List_Obj->activeSelf())
        for (engine::GameObject* c : m_Turret_List_Obj->children()) c->SetActive(false);
    m_Unlock_Panel_Obj->SetActive(true);
    m_Confirm_Btn_Obj->SetActive(false);
    m_Award_Panel_Obj->SetActive(false);
    // A running animation is stopped before its model is removed; otherwise it could create
    // another model or move the same cards alongside the new sequence.
    if (animId) StopSequence(animId);
    DestroyModel();
    animId = StartSequence(IUnlockAnim(_newLevel));
}

// Goes from the level to its merge record, from there to the turret and then to its sprite. A
// missing child or record leaves the icon untouched.
void UI_UnlockAward::SetCardIcon(engine::GameObject* card, int childIndex, int level) {
    engine::GameObject* iconObj = card ? card->GetChild(childIndex) : nullptr;
    auto* icon = iconObj ? iconObj->GetComponent<engine::UiImage>() : nullptr;
    const CompoundLevelData* cl = UI_Config::GetCompoundLevelData(level);
    const TurretData* td = cl ? UI_Config::GetTurretData(cl->turretId) : nullptr;
    if (!icon || !td) return;
    try {
        icon->sprite = UI_Config::LoadSprite(td->sprite);
        icon->SetColor(glm::vec4(1.0f));
    } catch (const std::exception&) {
        // No picture for this turret: the card keeps its plain disc.
    }
}

void UI_UnlockAward::SetCardLevel(engine::GameObject* card, int childIndex, int level) {
    engine::GameObject* plate = card ? card->GetChild(childIndex) : nullptr;
    engine::GameObject* label = plate ? plate->GetChild(0) : nullptr;
    if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr) t->SetText(UI_Config::GetLevelText(level));
}

engine::Sequence UI_UnlockAward::IUnlockAnim(int level) {
    co_await engine::Wait(0.1f);
    CreateModel(level - 1);
    engine::GameObject* card0 = m_Turret_List_Obj->GetChild(0);
    engine::GameObject* card1 = m_Turret_List_Obj->GetChild(1);
    engine::GameObject* card2 = m_Turret_List_Obj->GetChild(2);
    // The cards start at x = -250 and x = 250 and meet at 0, where the new card takes over.
    for (auto [card, x] : {std::pair{card0, -kCardOffset}, std::pair{card1, kCardOffset}}) {
        auto* rt = card->GetComponent<engine::RectTransform>();
        if (rt) rt->SetAnchoredPosition({x, 0.0f});
        SetCardLevel(card, 1, level - 1);
        SetCardIcon(card, 0, level - 1);
        card->SetActive(true);
        if (rt)
            engine::Tween::To(*card, std::function<void(glm::vec2)>([rt](glm::vec2 p) { rt->SetAnchoredPosition(p); }),
                              glm::vec2(x, 0.0f), glm::vec2(0.0f), kSlideTime)
                .SetEase(engine::Ease::InQuad);
    }
    co_await engine::Wait(kSlideTime);

    DestroyModel();
    // Must be set before the confirm button appears, since OnDraw pays from it. Without a record
    // the error is logged, the panel can still be confirmed, and a draw merely closes it.
    levelData = UI_Config::GetCompoundLevelData(level);
    CreateModel(level);
    const TurretData* td = levelData ? UI_Config::GetTurretData(levelData->turretId) : nullptr;
    if (engine::GameObject* name = card2->GetChild(3))
        if (auto* t = name->GetComponent<engine::Text>()) t->SetText(td ? UI_Config::GetTxt(td->name) : std::string());
    SetCardLevel(card2, 4, level);
    SetCardIcon(card2, 1, level);
    if (levelData)
        OnAwardInit(*levelData);
    else
        engine::Log::Error(StaticData::CompoundLevelUrl, ": no record for the unlocked level ", level);
    for (engine::GameObject* c : {card0, card1}) {
        // The wait and the slide last equally long, so a tween may still have a step to go;
        // killing it stops it from moving a hidden card.
        engine::Tween::Kill(*c);
        c->SetActive(false);
    }
    card2->SetActive(true);
    m_DoubleAward_Item_Obj->SetActive(!Game::InTutorial());
    m_DoubleDraw_Btn_Obj->SetActive(!Game::InTutorial());
    m_Confirm_Btn_Obj->SetActive(true);
}

// Overwrites turretObj without destroying what it held, so callers run DestroyModel first. Each
// early return leaves the panel working without a model.
void UI_UnlockAward::CreateModel(int level) {
    UI_Config* shell = UI_Config::instance;
    engine::GameObject* cam = shell ? shell->OtherCamera.Get() : nullptr;
    if (!cam) return; // no model camera in this scene: the cards alone tell the story
    const CompoundLevelData* cl = UI_Config::GetCompoundLevelData(level);
    const TurretData* td = cl ? UI_Config::GetTurretData(cl->turretId) : nullptr;
    if (!td) return;
    const engine::Template* tpl = nullptr;
    try {
        tpl = &UI_Config::LoadObj(td->prefab);
    } catch (const std::exception& e) {
        engine::Log::Error(StaticData::TurretUrl, ": turret ", td->id, " field prefab: ", e.what());
        return;
    }
    engine::GameObject& m = scene().Instantiate(*tpl, cam);
    m.transform().SetLocalPosition(turretPos);
    m.transform().SetLocalEulerAngles({0.0f, 220.0f, 0.0f});
    if (auto* t = m.GetComponent<Turret>()) t->OnShowLevel_False(level);
    m.SetActive(true);
    turretObj = engine::Weak<engine::GameObject>(&m);
}

// Can be called repeatedly, as closing does through OnDraw, OnDisable and OnDestroy: once the
// handle is reset, later calls find nothing to destroy.
void UI_UnlockAward::DestroyModel() {
    if (engine::GameObject* m = turretObj.Get()) scene().Destroy(m);
    turretObj.Reset();
}

// Writes the single and the tripled text. The factor 3 is written out here and must agree with
// doubleVar, which decides what the multiplied draw really pays.
void UI_UnlockAward::OnAwardInit(const CompoundLevelData& data) {
    const int k = data.unlockAwardType;
    const std::string& n = data.unlockAwardNum;
    if (k < 0 || k > 7) return;
    // Kind 7 shares the picture of kind 3; both are gift boxes and differ in the count shown.
    const int icon = (k == 7) ? 3 : k;
    if (GameAward* award = GameAward::instance) {
        const auto& sprites = UserData::IsFestivalMode() ? award->m_Award_Sprites_2 : award->m_Award_Sprites;
        if (icon < static_cast<int>(sprites.size())) {
            m_Award_Img_Obj->sprite = sprites[static_cast<size_t>(icon)];
            m_DoubleAward_Img_Obj->sprite = sprites[static_cast<size_t>(icon)];
        }
    }
    const std::string key = "txt_freegift_info_" + std::to_string(k);
    std::string single, multiplied;
    switch (k) {
    case 0: {
        uint64_t v = ParseU64(n);
        single = Fill(key, UI_Config::OnNumConversions(v, 2));
        multiplied = Fill(key, UI_Config::OnNumConversions(SatMul(v, 3), 2));
        break;
    }
    case 1: {
        double v = ParseDouble(n);
        single = Fill(key, UI_Config::OnNumConversions(v, 2));
        multiplied = Fill(key, UI_Config::OnNumConversions(v * 3, 2));
        break;
    }
    case 2: {
        uint64_t v = ParseU64(n);
        // Capped at 715827882, a third of the int maximum, so that secs * 3 below still fits. The
        // gold is worked out from the uncapped value: 7200 units at a rate of 10 show 72000 gold,
        // and 216000 when tripled.
        int secs = v > static_cast<uint64_t>(std::numeric_limits<int>::max() / 3) ? std::numeric_limits<int>::max() / 3
                                                                                  : static_cast<int>(v);
        uint64_t gold = SatMul(v, UI_Config::GetOfflineGold());
        single = Fill(key, UI_Config::OnTimeText(secs), UI_Config::OnNumConversions(gold, 2));
        multiplied = Fill(key, UI_Config::OnTimeText(secs * 3), UI_Config::OnNumConversions(SatMul(gold, 3), 2));
        break;
    }
    case 3:
    case 7:
        // The counts are fixed here and do not come from unlockAwardNum: 4 becomes 12 and 8
        // becomes 24.
        single = Fill("txt_freegift_info_3", k == 3 ? "4" : "8");
        multiplied = Fill("txt_freegift_info_3", k == 3 ? "12" : "24");
        break;
    default: { // 4, 5, 6: boost seconds
        // The same upper cap as for kind 2 keeps v * 3 from overflowing.
        const int v = std::min(SafeMath::TruncToInt(ParseDouble(n)), std::numeric_limits<int>::max() / 3);
        single = Fill(key, UI_Config::OnTimeText(v));
        multiplied = Fill(key, UI_Config::OnTimeText(v * 3));
        break;
    }
    }
    m_Award_Info_Text->SetText(single);
    m_DoubleAward_Info_Text->SetText(multiplied);
}

void UI_UnlockAward::OnClick_Confirm_Btn() {
    m_Unlock_Panel_Obj->SetActive(false);
    m_Award_Panel_Obj->SetActive(true);
}

void UI_UnlockAward::OnClick_Draw_Btn() {
    if (Game::InTutorial()) return;
    StartSequence(IDraw());
}

void UI_UnlockAward::OnDrawBtn() { StartSequence(IDraw()); }

engine::Sequence UI_UnlockAward::IDraw() {
    co_await engine::Wait(0.05f);
    OnDraw(1);
}

void UI_UnlockAward::OnClick_DoubleDraw_Btn() {
    if (Game::InTutorial()) return;
    // With no advertisement service a prompt is shown and the panel stays open, so the single draw
    // can still be taken.
    if (!GameAdvert::instance) {
        UI_Prompt::Show(3);
        return;
    }
    GameAdvert::instance->ShowRequestRewardBasedVideo("UnlockAward_DoubleDraw", [this] { OnDraw(doubleVar); });
}

void UI_UnlockAward::OnClick_Retrun_btn() { OnDraw(1); }

// "100" of kind 0 times 3 gives "300", and "0.5" of kind 4 gives "1.5". For kind 2 this multiplies
// the units, not the gold; the rate is applied on crediting. A negative val counts as 0 for the
// integer kinds.
std::string UI_UnlockAward::MultiplyAmount(int type, const std::string& num, int val) {
    const uint64_t times = val < 0 ? 0 : static_cast<uint64_t>(val);
    if (type == 0 || type == 2 || type == 8) return std::to_string(SatMul(ParseU64(num), times));
    double v = ParseDouble(num) * static_cast<double>(val);
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void UI_UnlockAward::OnDraw(int val) {
    // A second draw of the same opening (a late advert reward after a single draw) grants nothing.
    if (isDrawn || !levelData) {
        DestroyModel();
        if (gameObject().activeSelf()) UIManager::CloseUI(&gameObject());
        return;
    }
    // Set before anything is closed or paid, so a further call finds the reward already taken.
    isDrawn = true;
    const int type = levelData->unlockAwardType;
    const std::string amount = MultiplyAmount(type, levelData->unlockAwardNum, val);
    DestroyModel();
    // The start point of the flying icons is read while the panel is still open.
    glm::vec3 from = GameAward::UiPoint(gameObject());
    UIManager::CloseUI(&gameObject());
    if (GameAward* award = GameAward::instance)
        award->OnAddAwardAnim(type, amount, from);
    else
        CreditDirectly(type, amount);
}

} // namespace game
