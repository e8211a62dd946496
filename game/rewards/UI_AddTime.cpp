/*
 * Sells extra time for one of four boosts, paid with an advertisement or with jewels. Init stores
 * the panel index in awardType and fills in the texts, icon and price. Both ways of paying meet in
 * OnAddTime, which looks the boost up again from awardType, passes its reward kind and seconds to
 * GameAward and closes the panel.
 */
#include "game/rewards/UI_AddTime.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/Game.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/rewards/GameAward.h"
#include "game/screens/UI_Top.h"
#include "game/services/GameAdvert.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

namespace game {

UI_AddTime* UI_AddTime::instance = nullptr;

void UI_AddTime::Awake() {
    instance = this;
    // The elements are looked up by name in the layout, and the button pointers must be set before
    // BindClick uses them.
    engine::UiBinder b(gameObject(), "UI_AddTime");
    b.Bind(m_Title_Text, "m_Title_Text");
    b.Bind(m_Award_Img, "m_Award_Img");
    b.Bind(m_Award_Info_Text, "m_Award_Info_Text");
    m_Time_Obj = &b.Element("m_Time_Obj");
    m_FreeAddTime_Btn_Obj = &b.Element("m_FreeAddTime_Btn_Obj");
    m_JewelAddTime_Btn_Obj = &b.Element("m_JewelAddTime_Btn_Obj");
    m_Return_Btn_Obj = &b.Element("m_Return_Btn_Obj");
    BindClick(m_FreeAddTime_Btn_Obj, [this] { OnCLick_FreeAddTime_Btn(); });
    BindClick(m_JewelAddTime_Btn_Obj, [this] { OnClick_JewelAddTime_Btn(); });
    BindClick(m_Return_Btn_Obj, [this] { OnClick_Return_Btn(); });
}

void UI_AddTime::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Maps a panel index to its reward kind, seconds and price. The kinds are not consecutive: index 2
// gives kind 6, but index 3 gives kind 9. The outputs are written only when the result is true.
bool UI_AddTime::BoostOf(int _type, int& kind, int& seconds, int& jewels) {
    switch (_type) {
    case 0: kind = 4; seconds = StaticData::steedUpAddTime; jewels = StaticData::steedUpJewelPrice; return true;
    case 1: kind = 5; seconds = StaticData::autoModeAddTime; jewels = StaticData::autoModeJewelPrice; return true;
    case 2: kind = 6; seconds = StaticData::doubleGoldAddTime; jewels = StaticData::doubleGoldJewelPrice; return true;
    case 3: kind = 9; seconds = StaticData::doubleHarmAddTime; jewels = StaticData::doubleHarmJewelPrice; return true;
    default: return false;
    }
}

void UI_AddTime::Init(int _type) {
    awardType = _type;
    // The index selects the texts, so index 2 reads the keys m_Title_Text_2 and
    // m_Award_Info_Text_2.
    const std::string suffix = "_" + std::to_string(_type);
    if (m_Title_Text) m_Title_Text->SetText(UI_Config::GetTxt("m_Title_Text" + suffix));
    if (m_Award_Info_Text) m_Award_Info_Text->SetText(UI_Config::GetTxt("m_Award_Info_Text" + suffix));
    SetShown(m_Time_Obj, false);
    int kind = 0, seconds = 0, jewels = 0;
    // Also keeps _type within 0 to 3 for the kIcon lookup below. An unknown index leaves the
    // previous icon and price in place.
    if (!BoostOf(_type, kind, seconds, jewels)) return;
    // Sprite positions, not reward kinds: they agree for the first three boosts, while index 3
    // uses sprite 8 for kind 9.
    static constexpr int kIcon[] = {4, 5, 6, 8};
    if (GameAward* a = GameAward::instance) {
        size_t i = static_cast<size_t>(kIcon[_type]);
        if (m_Award_Img && i < a->m_Award_Sprites.size()) m_Award_Img->sprite = a->m_Award_Sprites[i];
    }
    // Kept for the later payment, so the amount charged is the one shown on the button.
    jewelPrice = static_cast<float>(jewels);
    if (engine::GameObject* c = m_JewelAddTime_Btn_Obj ? m_JewelAddTime_Btn_Obj->GetChild(0) : nullptr)
        if (auto* t = c->GetComponent<engine::Text>()) t->SetText(std::to_string(jewels));
}

void UI_AddTime::OnCLick_FreeAddTime_Btn() {
    if (!GameAdvert::instance) return;
    // Copied now, because Init may change awardType before the advertisement ends.
    const int shown = awardType;
    GameAdvert::instance->ShowRequestRewardBasedVideo("AddTime_" + std::to_string(shown), [this, shown] {
        // The advert paid for the boost it was asked for, even if the panel now shows another one.
        awardType = shown;
        OnAddTime();
    });
}

void UI_AddTime::OnClick_JewelAddTime_Btn() {
    if (!UI_Top::instance) return;
    // The boost is granted only when SubJewel reports success; otherwise the panel stays open. The
    // price comes from the last Init, which therefore has to run first.
    if (UI_Top::instance->SubJewel(jewelPrice)) OnAddTime();
}

void UI_AddTime::OnAddTime() {
    int kind = 0, seconds = 0, jewels = 0;
    if (BoostOf(awardType, kind, seconds, jewels) && GameAward::instance)
        GameAward::instance->OnAddAwardAnim(kind, std::to_string(seconds), GameAward::UiPoint(gameObject()));
    UIManager::CloseUI(&gameObject());
}

void UI_AddTime::OnClick_Return_Btn() { UIManager::CloseUI(&gameObject()); }

} // namespace game
