/*
 * Runs the main screen: opening it rebuilds the level strip and, half a second later, starts a
 * chain of daily panels, while FixedUpdate keeps the boosts, the online award and the wheel badge
 * current. Saved progress and boost times are read from UserData, and the resulting speed and
 * multipliers are written into Game on each tick. The daily chain keeps its place in order and
 * isStart, and moves on through repeated calls to OnEveryDayFirstGame. Pausing or quitting stamps
 * the time, and a later check compares against that stamp to decide whether the offline panel
 * opens.
 */
#include "game/screens/UI_Main.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/UI_Tunetable.h"
#include "game/screens/UIAwardPanel.h"
#include "game/screens/UIKindPanel.h"
#include "game/screens/UI_Prompt.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

#include <cmath>

namespace game {

UI_Main* UI_Main::instance = nullptr;

namespace {
// A null parent gives null back, so lookups can be chained on scene fields that were never
// assigned.
engine::GameObject* Child(engine::GameObject* o, int i) { return o ? o->GetChild(i) : nullptr; }
engine::Text* ChildText(engine::GameObject* o, int i) {
    engine::GameObject* c = Child(o, i);
    return c ? c->GetComponent<engine::Text>() : nullptr;
}
} // namespace

void UI_Main::Awake() {
    instance = this;
    BindClick(m_OnlineAward_Btn_Obj, [this] { OnClick_OnlineAward_Btn(); });
    BindClick(m_AutoMode_Btn_Obj, [this] { OnClick_Open_AutoMode_Btn(); });
    BindClick(m_SpeedUp_Btn_Obj, [this] { OnClick_Open_SpeedUp_Btn(); });
    BindClick(m_DoubleGold_Btn_Obj, [this] { OnClick_Open_DoubleGold_Btn(); });
    BindClick(m_DoubleHarm_Btn_Obj, [this] { OnClick_Open_DoubleHarm_Btn(); });
    BindClick(m_AwardBox_Btn_Obj, [this] { OnClick_AwardBox_Btn(); });
    BindClick(m_Tunetable_Btn_Obj, [this] { OnClick_Tunetable_Btn(); });
    BindClick(m_Festival_Btn_Obj, [this] { OnClick_Festival_Btn(); });
    BindClick(m_StartBoss_Btn_Obj, [this] { OnClick_StartBoss_Btn(); });
    SetShown(m_LevelPrompt_Obj, false);
    SetShown(m_PromptDeleteAll_Obj, StaticData::deleteall == 1);
    OnShow_OnlineAward_Init();
}

void UI_Main::OnDestroy() {
    // Only the registered screen clears the pointer; destroying an older one after a newer one has
    // woken leaves the newer one reachable.
    if (instance == this) instance = nullptr;
}

void UI_Main::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_Main::Init() {
    if (Game::instance) Game::instance->isMain = true;
    OnInit_Level();
    OnInit_Festival_Btn();
    StartSequence(IOnOpenGameGain());
}

engine::Sequence UI_Main::IOnOpenGameGain() {
    co_await engine::Wait(0.5f);
    // Runs ahead of the daily chain, so it is done before an offline or sign-in panel can open.
    UI_Tunetable::OnGrantPending();
    OnEveryDayFirstGame();
}

std::string UI_Main::OffLineKey() {
    if (UserData::IsFestivalMode()) return "OffLine_" + std::to_string(StaticData::festivalID);
    return "OffLine";
}

void UI_Main::OnInit_Level() {
    SetShown(m_LevelPrompt_Obj, false);
    SetShown(m_Boss_Panel_Obj, false);
    SetShown(m_BossBlood_Obj, false);
    SetShown(m_StartBoss_Btn_Obj, false);
    if (m_CurLevel_Tra) {
        int L = UserData::GetRecentLevel();
        int n = static_cast<int>(m_CurLevel_Tra->children().size());
        int tableSize = static_cast<int>(UI_Config::levelConfig.levels.size());
        for (int i = 0; i < n; ++i) {
            engine::GameObject* cell = m_CurLevel_Tra->GetChild(i);
            // The cell at index n / 2 holds the saved level. Five cells at level 7 show 5 to 9; at
            // level 1 the first two work out as -1 and 0 and are hidden.
            int level = L + i - n / 2;
            if (level <= 0) {
                SetShown(cell, false);
                continue;
            }
            SetShown(cell, true);
            engine::GameObject* num = Child(cell, 1);
            engine::GameObject* boss = Child(cell, 2);
            // Both are hidden first because cells are reused: after a level change a former boss
            // cell must not keep its icon beside the number.
            SetShown(num, false);
            SetShown(boss, false);
            bool isBoss;
            // Past the end of the table bosses come at multiples of randomBossLevelVar, which must
            // not be zero. With 100 table levels and a value of 10, level 120 is a boss and 121 is
            // not. Inside the table the record decides, and a level without a record counts as an
            // ordinary one.
            if (level > tableSize) {
                isBoss = level % StaticData::randomBossLevelVar == 0;
            } else {
                const LevelData* rec = UI_Config::GetLevelData(1, level);
                isBoss = rec && rec->levelType == 1;
            }
            if (isBoss) {
                SetShown(boss, true);
            } else {
                SetShown(num, true);
                if (auto* t = ChildText(cell, 1)) t->SetText(std::to_string(level));
            }
        }
    }
    SetShown(m_StartBoss_Btn_Obj, UserData::IsAgainChallengeLevel());
    // The festival button depends on the saved level, so it is evaluated again whenever the strip
    // is rebuilt.
    OnInit_Festival_Btn();
}

void UI_Main::OnShow_LevelPrompt() {
    if (!m_LevelPrompt_Obj) return;
    SetShown(m_LevelPrompt_Obj, true);
    if (auto* t = ChildText(m_LevelPrompt_Obj, 0))
        t->SetText(UI_Config::Replace(UI_Config::GetTxt("txt_unit_level"), "%",
                                      std::to_string(UserData::GetRecentLevel())));
    // An earlier banner's timer has to stop, or it would hide the new banner early: with 1.6 s per
    // banner, a second call after 1 s would leave only 0.6 s.
    if (levelPromptSeq_) StopSequence(levelPromptSeq_);
    levelPromptSeq_ = isActiveAndEnabled() ? StartSequence(IOnShow_LevelPrompt()) : 0;
}

engine::Sequence UI_Main::IOnShow_LevelPrompt() {
    // The banner pops in and leaves by itself, so it never hides the battle for long.
    engine::Transform& t = m_LevelPrompt_Obj->transform();
    // A tween left from an earlier banner would go on writing the scale, so it is ended before the
    // start size is set.
    engine::Tween::Kill(t);
    t.SetLocalScale(glm::vec3(0.6f));
    engine::Tween::Scale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutCubic);
    co_await engine::Wait(levelPromptTime);
    SetShown(m_LevelPrompt_Obj, false);
    // Zero means that no banner sequence is running, so the next OnShow_LevelPrompt does not try
    // to stop one that has ended.
    levelPromptSeq_ = 0;
}

void UI_Main::OnShow_BossPanel() {
    if (isActiveAndEnabled()) StartSequence(IOnShow_BossPanel());
}

engine::Sequence UI_Main::IOnShow_BossPanel() {
    SetShown(m_Boss_Panel_Obj, true);
    co_await engine::Wait(1.0f);
    SetShown(m_Boss_Panel_Obj, false);
    SetShown(m_BossBlood_Obj, true);
}

void UI_Main::OnShowBossBlood(float _blood, float _harm) {
    if (!m_BossBlood_Slider) return;
    // _harm is the total damage so far, not the last hit: 1000 and 250 leave the bar at 750. The
    // range is set first so that the value is applied against this boss's health and not the
    // previous one's.
    m_BossBlood_Slider->SetMaxValue(_blood);
    m_BossBlood_Slider->SetValue(_blood - _harm);
}

// Works through the steps in order and falls through to the next one when a step opens nothing. It
// returns while a panel is up and needs another call to go on. Each step raises order before it
// opens its panel, so a call made from that panel continues with the next step and does not repeat
// the current one. After the last step isStart is false and further calls return at once.
void UI_Main::OnEveryDayFirstGame() {
    // The tutorial returns before order is touched, so no step is used up and the chain can still
    // run afterwards.
    if (Game::InTutorial() || !isStart) return;
    if (order == 0) {
        order = 1;
        // The check also renews the stamp after a short absence (or a clock set back), so that time
        // played now is never paid as time away after a launch that ends without a pause or quit.
        bool opened = false;
        if (UserData::GetFirstLoginGame() == 1) {
            Open_OffLineUI();
            // Open_OffLineUI may only renew the stamp, so the chain waits only if the panel is
            // really active; waiting for a panel that never opened would stall it.
            engine::GameObject* offline = UIManager::GetUi(UIID::UI_OffLine);
            opened = offline && offline->activeInHierarchy();
        }
        UserData::SetFirstLoginGame();
        // The offline panel calls back when it closes.
        if (opened) return;
    }
    if (order == 1) {
        order = 2;
        if (!UserData::IsSign() && UIManager::OpenUI(UIID::UI_SignIn, UIID::UI_None)) return;
    }
    if (order == 2) {
        order = 3;
        isStart = false;
    }
}

void UI_Main::OnGameMode() {
    order = 0;
    OnEveryDayFirstGame();
}

void UI_Main::Open_OffLineUI() {
    std::string key = OffLineKey();
    int d = UI_Config::GetTimeDifference(UserData::GetTodayTime(key));
    // The limit itself still counts as a short absence: with a minimum of 60, a difference of 60
    // renews the stamp and 61 opens the panel. In the second case the stamp is left as it was, so
    // the length of the absence is not lost here.
    if (d <= StaticData::compoundMinOffLine) {
        UserData::SetTodayTime(key);
        return;
    }
    if (auto* k = dynamic_cast<UIKindPanel*>(UIManager::OpenUI(UIID::UI_OffLine, UIID::UI_None))) k->Init(0);
}

void UI_Main::OnClick_OpenOffline_Btn() {
    if (auto* k = dynamic_cast<UIKindPanel*>(UIManager::OpenUI(UIID::UI_OffLine, UIID::UI_None))) k->Init(0);
}

void UI_Main::OnShow_OnlineAward_Init() {
    // Play time not yet saved counts too, so the count-down never stands still for a second.
    float t = UserData::GetOnlineTime() + (UI_Config::instance ? UI_Config::instance->time : 0.0f);
    isOnline = false;
    isOnlineDue = false;
    const auto& awards = UI_Config::onlineAwardConfig.awardDatas;
    for (int i = 0; i < static_cast<int>(awards.size()); ++i) {
        const float due = static_cast<float>(awards[static_cast<size_t>(i)].time);
        if (due > t) {
            // The first award not yet due is taken as the next one, which relies on the table
            // being sorted by rising time. With 400 s played and awards at 300, 600 and 900, the
            // first is due, the count-down is 200 and the third changes nothing.
            if (!isOnline) curOnlineTime = due - t;
            isOnline = true;
        } else if (!UserData::IsDrawOnlineAward(i, 0)) {
            isOnlineDue = true;
        }
    }
}

void UI_Main::OnShow_OnlineAward_Text() {
    OnShow_OnlineAward_Init();
    // The badge shows exactly while an award is due and its free reward not taken; the count-down
    // names the next award not yet due and goes when there is none.
    SetShown(Child(m_OnlineAward_Btn_Obj, 0), isOnlineDue);
    SetShown(Child(m_OnlineAward_Btn_Obj, 1), isOnline);
    // curOnlineTime keeps its old value when no award lies ahead, so it must not be shown then.
    if (!isOnline) return;
    if (auto* t = ChildText(m_OnlineAward_Btn_Obj, 1)) t->SetText(UI_Config::GetTimeText_Minute(curOnlineTime));
}

void UI_Main::OnShowRedDot_Tunetable() {
    SetShown(Child(m_Tunetable_Btn_Obj, 1), UserData::IsTunetableLotto());
    redDotTime_Tunetable = 2;
}

void UI_Main::OnUpdate_IsShowRedDot() {
    // A negative value switches the polling off. The initial 0 passes this test and falls to zero
    // or below on the first tick, so the badge is evaluated at once and then about every 2 s.
    if (redDotTime_Tunetable < 0) return;
    redDotTime_Tunetable -= engine::Time::deltaTime();
    if (redDotTime_Tunetable <= 0) OnShowRedDot_Tunetable();
}

void UI_Main::FixedUpdate() {
    OnUpdate_Boosts(engine::Time::deltaTime());
    OnShow_OnlineAward_Text();
    OnUpdate_IsShowRedDot();
}

void UI_Main::OnUpdate_Boosts(float dt) {
    struct Boost {
        engine::GameObject* btn;
        float (*get)();
        bool (*sub)(float);
    };
    // The row order is tied to the switch below, which picks the Game setting by index: 1 speed, 2
    // gold, 3 damage. Row 0, the automatic mode, sets nothing in Game here. These indices are not
    // the kinds that OpenAddTime takes.
    const Boost boosts[] = {
        {m_AutoMode_Btn_Obj, &UserData::GetAutomaticMode, &UserData::SubAutomaticMode},
        {m_SpeedUp_Btn_Obj, &UserData::GetSteedUpTime, &UserData::SubSteedUpTime},
        {m_DoubleGold_Btn_Obj, &UserData::GetDoubleGoldTime, &UserData::SubDoubleGoldTime},
        {m_DoubleHarm_Btn_Obj, &UserData::GetDoubleHarmTime, &UserData::SubDoubleHarmTime},
    };
    Game* g = Game::instance;
    for (int i = 0; i < 4; ++i) {
        const Boost& b = boosts[i];
        engine::GameObject* timeObj = Child(b.btn, 1);
        // The text shows the time before this tick's share comes off.
        if (auto* t = ChildText(b.btn, 1)) t->SetText(UI_Config::GetTimeText_Minute(b.get()));
        // The result tells whether the boost is still running after this tick. Since the settings
        // below are written on each tick, a boost that runs out falls back to 1 without any
        // separate expiry step.
        bool running = b.sub(dt);
        SetShown(timeObj, running);
        // Without a battle the boosts still lose time and their texts still update; only the
        // settings are skipped.
        if (!g) continue;
        switch (i) {
        case 1: g->SetRunSpeed(running ? static_cast<float>(StaticData::steedUpVar) : 1.0f); break;
        case 2: g->doubleGoldVar = running ? StaticData::doubleGoldVar : 1; break;
        case 3: g->doubleHarmVar = running ? StaticData::doubleHarmVar : 1; break;
        default: break;
        }
    }
}

bool UI_Main::IsFestivalOpen() {
    // Zero or less keeps the festival closed at every level. With 20, level 19 does not qualify
    // and level 20 does.
    const int from = UI_Config::achieveConfig.festivalOpenLevel;
    return from > 0 && !UI_Config::festivalTaskList.empty() && !UserData::IsFestivalMode() &&
           !UserData::IsFestivalMode() && UserData::GetRecentLevel() >= from;
}

void UI_Main::OnInit_Festival_Btn() { SetShown(m_Festival_Btn_Obj, IsFestivalOpen()); }

void UI_Main::OnGoFestival() {
    if (isActiveAndEnabled()) StartSequence(IOnGoFestival());
}

engine::Sequence UI_Main::IOnGoFestival() {
    UIManager::OpenUI(UIID::UI_SwitchMode, UIID::UI_None);
    // The mode changes only after this wait, when the switch panel has already been opened.
    co_await engine::Wait(0.5f);
    SetShown(m_Festival_Btn_Obj, false);
    if (Game::instance) Game::instance->OnGameMode(StaticData::festivalID);
}

void UI_Main::OnDrawFestivalAward() {
    // The free place is checked before the gain panel opens. A missing battle is treated like a
    // full board: the prompt appears and the award stays undrawn, so it can be tried again.
    if (!Game::instance || Game::instance->GetFirstFreeItem() == nullptr) {
        UI_Prompt::Show(0);
        return;
    }
    // The gain panel grants the turret; without one nothing is granted, so the award is not marked as
    // drawn either.
    auto* gain = dynamic_cast<UIAwardPanel*>(UIManager::OpenUI(UIID::UI_Gain, siruiid));
    if (!gain) return;
    gain->Init(8, std::to_string(StaticData::festivalAwardID), 0, 0, true);
    UserData::SetDrawFestival(1);
    OnInit_Festival_Btn();
}

void UI_Main::StampOffline() {
    // Both stamps are written whatever the mode, because OffLineKey picks one by the mode at
    // reading time; after a mode switch the other key would hold an older time and the absence
    // would come out too long.
    UserData::SetTodayTime("OffLine_" + std::to_string(StaticData::festivalID));
    UserData::SetTodayTime("OffLine");
}

void UI_Main::OnApplicationPause(bool paused) {
    // A pause always stamps, also while the opening sequence runs: the resume takes the time since the
    // stamp off the boosts, and an old stamp would take off the whole time since the last quit.
    if (paused) {
        StampOffline();
        return;
    }
    // Below 2 the daily chain has not yet reached its sign-in step and does the offline check
    // itself, so a resume leaves it alone.
    if (Game::InTutorial() || order < 2) return;
    // A return while isLookingAD is set does not count as an absence.
    if (!(Game::instance && Game::instance->isLookingAD)) Open_OffLineUI();
}

void UI_Main::OnApplicationQuit() { StampOffline(); }

void UI_Main::OpenAddTime(int type) {
    // 0 speed-up, 1 automatic, 2 double gold, 3 double damage; an id without a panel opens nothing.
    if (auto* k = dynamic_cast<UIKindPanel*>(UIManager::OpenUI(UIID::UI_AddTime, UIID::UI_None))) k->Init(type);
}

void UI_Main::OnClick_OnlineAward_Btn() {
    OnShow_OnlineAward_Init();
    UIManager::OpenUI(UIID::UI_OnlineAward, UIID::UI_None);
}
void UI_Main::OnClick_Open_AutoMode_Btn() { OpenAddTime(1); }
void UI_Main::OnClick_Open_SpeedUp_Btn() { OpenAddTime(0); }
void UI_Main::OnClick_Open_DoubleGold_Btn() { OpenAddTime(2); }
void UI_Main::OnClick_Open_DoubleHarm_Btn() { OpenAddTime(3); }
void UI_Main::OnClick_AwardBox_Btn() { UIManager::OpenUI(UIID::UI_AwardBox, UIID::UI_None); }
void UI_Main::OnClick_Tunetable_Btn() { UIManager::OpenUI(UIID::UI_Tunetable, UIID::UI_None); }
void UI_Main::OnClick_Festival_Btn() {
    // Checked again on the click, because the button's visibility is refreshed only at certain
    // moments and the conditions may have changed since.
    if (IsFestivalOpen()) UIManager::OpenUI(UIID::UI_PromptFestival, UIID::UI_None);
}

void UI_Main::OnClick_StartBoss_Btn() {
    // The retry flag and the raised level are saved before OnStartGame, so both are in place when
    // the round starts: a saved level of 9 is already 10 by then. The button is then set from the
    // flag just written.
    UserData::SetIsAgainChallengeLevel(0);
    UserData::SetRecentLevel(UserData::GetRecentLevel() + 1);
    if (Game::instance) Game::instance->OnStartGame();
    SetShown(m_StartBoss_Btn_Obj, UserData::IsAgainChallengeLevel());
}

} // namespace game
