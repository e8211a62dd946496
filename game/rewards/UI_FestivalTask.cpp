/*
 * Builds the rows of the festival ladder and handles the drawing of their rewards. The first
 * festival record gives the number of rungs, and each row fills itself from that record and its
 * index. A row's click comes back through OnDraw, which saves the claim, presents the reward and
 * has the row refresh itself.
 */
#include "game/rewards/UI_FestivalTask.h"

#include "engine/core/GameObject.h"
#include "game/battle/Game.h"
#include "game/data/GameTools.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GainTools.h"
#include "game/rewards/UI_FestivalTask_Item.h"
#include "game/screens/UI_Prompt.h"

namespace game {

UI_FestivalTask* UI_FestivalTask::instance = nullptr;

void UI_FestivalTask::Awake() { instance = this; }

void UI_FestivalTask::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_FestivalTask::OpenPanel() {
    OnCreateList_Task();
    UIParent::OpenPanel();
}

void UI_FestivalTask::Init() { OnCreateList_Task(); }

int UI_FestivalTask::GetFestivalLevel() { return UserData::GetModeAndLevel(); }

void UI_FestivalTask::OnCreateList_Task() {
    if (!m_Task_Content_Tra) return;
    // Rows are reused, so if a ladder shrinks from 5 rungs to 3, the rows at index 3 and 4 stay
    // hidden.
    for (engine::GameObject* c : m_Task_Content_Tra->children()) SetShown(c, false);
    // Without a festival record the ladder has no rungs (the table check reports it).
    if (UI_Config::festivalTaskList.empty() || !UI_Config::festivalTaskList.front()) return;
    const AchieveData& ladder = *UI_Config::festivalTaskList.front();
    const int rungs = static_cast<int>(GameTools::Split(ladder.target).size());
    for (int t = 0; t < rungs; ++t) {
        engine::GameObject* o = RowAt(m_Task_Content_Tra, t, makeItem);
        auto* row = o ? o->GetComponent<UI_FestivalTask_Item>() : nullptr;
        if (!row) break;
        SetShown(o, true);
        row->Init(ladder, t);
    }
}

void UI_FestivalTask::OnDraw(int /*_achiveid*/, int _targetid, int _rewardid, const std::string& _rewardNum, int _itemid) {
    // The saved flag decides here, whatever state the row is in, so a repeated call does not pay a
    // rung twice.
    if (UserData::IsDrawFestivalAward(_targetid)) return;
    // This test stands before the flag is saved, so a refused draw leaves the rung open.
    if (_rewardid == 8 && (!Game::instance || Game::instance->GetFirstFreeItem() == nullptr)) {
        UI_Prompt::Show(0);
        return;
    }
    // The flag must be saved before the row refreshes, because OnShowIsDraw reads it to switch to
    // the tick.
    UserData::SetDrawFestivalAward(_targetid, 1);
    OnOpenGain(_rewardid, _rewardNum, 0);
    if (m_Task_Content_Tra)
        if (engine::GameObject* o = m_Task_Content_Tra->GetChild(_itemid))
            if (auto* row = o->GetComponent<UI_FestivalTask_Item>()) row->OnShowIsDraw();
}

void UI_FestivalTask::OnOpenGain(int type, const std::string& num, int /*ishave*/) {
    OpenGainOrGrant(UIID::UI_FestivalTask, type, num, &gameObject());
}

} // namespace game
