/*
 * Lists the day's online awards and unlocks them while the panel runs. Init fills the rows and
 * timeList in the same order and leaves curUnlockID at the last award already reached. From then
 * on a tick compares the play time with the entry after curUnlockID, which relies on the award
 * times rising through the table.
 */
#include "game/rewards/UI_OnlineAward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/UI_OnlineAward_Item.h"
#include "game/services/StatisticData.h"
#include "game/ui/UIManager.h"

namespace game {

UI_OnlineAward* UI_OnlineAward::instance = nullptr;

namespace {
// Gives nullptr for a missing list, child or component, so callers test one result.
UI_OnlineAward_Item* Row(engine::GameObject* list, int i) {
    engine::GameObject* o = list ? list->GetChild(i) : nullptr;
    return o ? o->GetComponent<UI_OnlineAward_Item>() : nullptr;
}
} // namespace

void UI_OnlineAward::Awake() {
    instance = this;
    BindClick(m_Return_Btn_Obj, [this] { OnClick_Return_Btn(); });
}

void UI_OnlineAward::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_OnlineAward::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_OnlineAward::Init() {
    StatisticData::OnStatistic_OnClick("OnlineAward");
    timeList.clear();
    curTime = UserData::GetOnlineTime();
    timeInfo = m_CurTime_Text ? UI_Config::GetTxt(m_CurTime_Text->gameObject().name()) : "";
    if (m_CurTime_Text) m_CurTime_Text->SetText(timeInfo + UI_Config::GetTimeText_Hour(curTime));
    curUnlockID = -1;
    // Hides rows left from an earlier opening; the loop below shows again those that have an
    // award.
    if (m_Item_List_Tra)
        for (engine::GameObject* c : m_Item_List_Tra->children()) SetShown(c, false);
    const auto& awards = UI_Config::onlineAwardConfig.awardDatas;
    for (int i = 0; i < static_cast<int>(awards.size()); ++i) {
        engine::GameObject* o = RowAt(m_Item_List_Tra, i, makeItem);
        UI_OnlineAward_Item* row = Row(m_Item_List_Tra, i);
        // Stopping here keeps timeList free of entries that have no row.
        if (!o || !row) break;
        SetShown(o, true);
        row->Init(i, awards[static_cast<size_t>(i)], curTime);
        timeList.push_back(static_cast<float>(awards[static_cast<size_t>(i)].time));
        if (curTime >= static_cast<float>(awards[static_cast<size_t>(i)].time)) curUnlockID = i;
    }
}

void UI_OnlineAward::FixedUpdate() { OnUpdate_ShowTime(); }

void UI_OnlineAward::OnUpdate_ShowTime() {
    curTime = UserData::GetOnlineTime();
    if (m_CurTime_Text) m_CurTime_Text->SetText(timeInfo + UI_Config::GetTimeText_Hour(curTime));
    // From -1 the first candidate is row 0. With times 60 and 300, row 0 unlocks at 60 and row 1
    // becomes the candidate on the next tick.
    const int next = curUnlockID + 1;
    if (next < static_cast<int>(timeList.size()) && curTime >= timeList[static_cast<size_t>(next)]) {
        // Moved on before the row is looked up, so a reached time is handled once even if its row
        // is missing.
        curUnlockID = next;
        if (UI_OnlineAward_Item* row = Row(m_Item_List_Tra, next)) row->IsUnlockAward(curTime);
    }
}

void UI_OnlineAward::OnClick_Return_Btn() { UIManager::CloseUI(&gameObject()); }

} // namespace game
