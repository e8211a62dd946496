/*
 * Asks for a star rating and splits on the answer. The star items report their index to
 * OnClickStarItem, which keeps it in starNum and reveals the confirm button. Confirming a low
 * rating switches to the second page, while a high one goes through OnClick_Evaluate_Btn to the
 * store page and the gift, then closes. Both ways set the rated mark in UserData.
 */
#include "game/rewards/UI_Rate.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiLayout.h"
#include "game/data/StaticData.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_Rate_Star_Item.h"
#include "game/screens/UIAwardPanel.h"
#include "game/services/StatisticData.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

namespace game {

UI_Rate* UI_Rate::instance = nullptr;

void UI_Rate::Awake() {
    instance = this;
    engine::UiBinder b(gameObject(), "UI_Rate");
    m_Panel_Obj_1 = &b.Element("m_Panel_Obj_1");
    m_Start_List_Tra = &b.Element("m_Start_List_Tra");
    m_Confirm_Btn_Obj = &b.Element("m_Confirm_Btn_Obj");
    m_Close_Btn_Obj_1 = &b.Element("m_Close_Btn_Obj_1");
    m_Panel_Obj_2 = &b.Element("m_Panel_Obj_2");
    m_Close_Btn_Obj_2 = &b.Element("m_Close_Btn_Obj_2");
    BindClick(m_Close_Btn_Obj_1, [this] { OnClick_Close_Btn_1(); });
    BindClick(m_Close_Btn_Obj_2, [this] { OnClick_Close_Btn_2(); });
    BindClick(m_Confirm_Btn_Obj, [this] { OnClick_Confirm_Btn(); });
    // The star component is added just where the layout lacks it, so a star does not get a second
    // click handler.
    for (engine::GameObject* star : m_Start_List_Tra->children())
        if (!star->GetComponent<UI_Rate_Star_Item>()) star->AddComponent<UI_Rate_Star_Item>();
}

void UI_Rate::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_Rate::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_Rate::Init() {
    SetShown(m_Confirm_Btn_Obj, false);
    isClick = false;
    SetShown(m_Panel_Obj_1, false);
    SetShown(m_Panel_Obj_2, false);
    SetShown(m_Panel_Obj_1, true);
    const auto& stars = m_Start_List_Tra->children();
    // The position in the list becomes the star's id, the number that OnClickStarItem compares and
    // stores.
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* s = stars[i]->GetComponent<UI_Rate_Star_Item>()) s->Init(static_cast<int>(i));
}

void UI_Rate::OnClickStarItem(int id) {
    isClick = true;
    SetShown(m_Confirm_Btn_Obj, true);
    starNum = id;
    // Clicking index 3 lights stars 0 to 3 and darkens 4, so a lower choice also takes back a
    // higher one.
    for (engine::GameObject* star : m_Start_List_Tra->children())
        if (auto* s = star->GetComponent<UI_Rate_Star_Item>()) s->SetLit(s->id <= id);
}

void UI_Rate::OnClick_Confirm_Btn() {
    if (isClick)
        StatisticData::OnStatistic_OnClick_Rate(starNum);
    else
        StatisticData::OnStatistic_NoClickStar();
    // The index counts from 0: the third star is 2 and leads to the thank-you page, the fourth is
    // 3 and leads to the store.
    if (starNum < 3) {
        UserData::SetIsRate(1);
        SetShown(m_Panel_Obj_1, false);
        SetShown(m_Panel_Obj_2, true);
        return;
    }
    OnClick_Evaluate_Btn();
    SetShown(m_Panel_Obj_1, false);
    SetShown(m_Panel_Obj_2, false);
    UIManager::CloseUI(&gameObject());
}

bool UI_Rate::IsWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

void UI_Rate::OnClick_Evaluate_Btn() {
    // Leaves before the report and the gift too, so a player already marked as rated is not paid
    // again.
    if (UserData::IsRated()) return;
    const std::string& url = StaticData::rateUrl();
    // A refused address is just logged; the report, the mark and the gift still follow.
    if (IsWebAddress(url))
        engine::Platform::OpenURL(url);
    else
        engine::Log::Warn("rating: the store address \"", url, "\" is not an http(s) address; not opened");
    StatisticData::OnStatistic_OnClick_Rate();
    UserData::SetIsRate(1);
    // If the gain panel does not open, the same gift goes through the award animation, provided
    // the controller exists.
    if (auto* gain = dynamic_cast<UIAwardPanel*>(UIManager::OpenUI(UIID::UI_Gain, UIID::UI_None)))
        gain->Init(3, "1", 0, 0, true);
    else if (GameAward::instance)
        GameAward::instance->OnAddAwardAnim(3, "1", GameAward::UiPoint(gameObject()));
}

void UI_Rate::OnClick_Close_Btn_1() { UIManager::CloseUI(&gameObject()); }

void UI_Rate::OnClick_Close_Btn_2() {
    SetShown(m_Panel_Obj_1, false);
    SetShown(m_Panel_Obj_2, false);
    UIManager::CloseUI(&gameObject());
}

void UI_Rate::OnClick_Retrun_Btn() { UIManager::CloseUI(&gameObject()); }

} // namespace game
