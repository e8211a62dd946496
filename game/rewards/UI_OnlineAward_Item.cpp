/*
 * Runs one award row with two rewards, a free one and one paid for with an advert. Init stores the
 * award data and ends in IsUnlockAward, which the panel calls again when the time is reached; that
 * sets isUnlock and redraws both rewards. The taken marks live in UserData, and the click handlers
 * ask it again before granting.
 */
#include "game/rewards/UI_OnlineAward_Item.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/ConfigData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GainTools.h"
#include "game/rewards/GameAward.h"
#include "game/services/GameAdvert.h"
#include "game/ui/PanelTools.h"

namespace game {

void UI_OnlineAward_Item::Awake() {
    BindClick(m_Award_Obj_0, [this] { OnClick_Draw_Btn(); });
    BindClick(m_Award_Obj_1, [this] { OnClick_FreeDraw_Btn(); });
}

// 7200 gives the hour text with 2, 5400 the minute text with 90, and 90 the second text with 90.
std::string UI_OnlineAward_Item::GetUnlockLabel(int seconds) {
    // The largest unit that divides the time, so the ladder reads "1 MIN, 5 MIN … 1 H" and 90 s is never "1 MIN".
    if (seconds >= 3600 && seconds % 3600 == 0)
        return UI_Config::GetText("txt_onlineaward_hour", std::to_string(seconds / 3600));
    if (seconds >= 60 && seconds % 60 == 0) return UI_Config::GetText("txt_onlineaward_min", std::to_string(seconds / 60));
    return UI_Config::GetText("txt_onlineaward_sec", std::to_string(seconds));
}

void UI_OnlineAward_Item::Init(int _itemId, const OnlineAwardData& _data, float _curTime) {
    itemId = _itemId;
    if (m_Award_Info_Obj) m_Award_Info_Obj->SetText(GetUnlockLabel(_data.time));
    targetTime = static_cast<float>(_data.time);
    awardType_0 = _data.awardType_0;
    awardNum_0 = _data.awardNum_0;
    awardType_1 = _data.awardType_1;
    awardNum_1 = _data.awardNum_1;
    if (GameAward* a = GameAward::instance) {
        a->OnShowAward_0(m_Award_Img_Obj_0, m_AwardNum_Text_Obj_0, awardType_0, awardNum_0);
        a->OnShowAward_0(m_Award_Img_Obj_1, m_AwardNum_Text_Obj_1, awardType_1, awardNum_1);
    }
    // Has to come last: it compares with targetTime and looks up the taken marks by itemId, both
    // set above.
    IsUnlockAward(_curTime);
}

void UI_OnlineAward_Item::IsUnlockAward(float _curTime) {
    curTime = _curTime;
    isUnlock = _curTime >= targetTime;
    SetShown(m_CanDraw_Info_Obj, isUnlock);
    OnInit_Award_0();
    OnInit_Award_1();
}

namespace {
void ShowAward(bool unlocked, bool taken, engine::GameObject* lock, engine::GameObject* marker,
               engine::GameObject* takenInfo) {
    // Exactly one of the three is shown: the lock while locked, then the take marker, then the
    // taken note.
    SetShown(lock, !unlocked);
    SetShown(marker, unlocked && !taken);
    SetShown(takenInfo, unlocked && taken);
}
} // namespace

void UI_OnlineAward_Item::OnInit_Award_0() {
    // While the row is locked the mark is not looked up; ShowAward ignores the taken value in that
    // state.
    if (isUnlock) isDraw_0 = UserData::IsDrawOnlineAward(itemId, 0);
    ShowAward(isUnlock, isDraw_0, m_Unlock_Img_Obj_0, m_Draw_Btn_Obj, m_AlreadyDraw_Info_Obj_0);
}

void UI_OnlineAward_Item::OnInit_Award_1() {
    if (isUnlock) isDraw_1 = UserData::IsDrawOnlineAward(itemId, 1);
    ShowAward(isUnlock, isDraw_1, m_Unlock_Img_Obj_1, m_FreeDraw_Btn_Obj, m_AlreadyDraw_Info_Obj_1);
}

void UI_OnlineAward_Item::OnClick_Draw_Btn() {
    if (!isUnlock || UserData::IsDrawOnlineAward(itemId, 0)) return;
    // Marked before the reward is presented, so a second press finds it taken and stops at the
    // check above.
    UserData::SetDrawOnlineAward(itemId, 0, 1);
    isDraw_0 = true;
    OnInit_Award_0();
    OpenGainOrGrant(UIID::UI_None, awardType_0, awardNum_0, m_Award_Obj_0);
}

void UI_OnlineAward_Item::OnClick_FreeDraw_Btn() {
    if (!isUnlock || UserData::IsDrawOnlineAward(itemId, 1) || !GameAdvert::instance) return;
    // The advert can outlast the row, so the callback holds a weak handle and looks the component
    // up again instead of using a bare this.
    engine::Weak<engine::GameObject> self(&gameObject());
    // The row index is part of the placement name: row 2 asks for "OnlineAward_2".
    GameAdvert::instance->ShowRequestRewardBasedVideo("OnlineAward_" + std::to_string(itemId), [self] {
        if (engine::GameObject* o = self.Get())
            if (auto* row = o->GetComponent<UI_OnlineAward_Item>()) row->OnFreeDraw();
    });
}

// The mark is tested again because a press does not set it: two requests may be started before
// either pays, and the second payout then stops here.
void UI_OnlineAward_Item::OnFreeDraw() {
    // The advert paid: the reward is owed even if the day turned meanwhile.
    if (UserData::IsDrawOnlineAward(itemId, 1)) return;
    UserData::SetDrawOnlineAward(itemId, 1, 1);
    isDraw_1 = true;
    OnInit_Award_1();
    OpenGainOrGrant(UIID::UI_None, awardType_1, awardNum_1, m_Award_Obj_1);
}

} // namespace game
