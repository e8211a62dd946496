// The main screen over the battle field: level strip, level and boss banners, boss health bar, the
// boost and gift buttons, the daily opening sequence and the offline stamps.
#pragma once
#include "game/ui/UIParent.h"

#include <string>

namespace engine {
class Slider;
}

namespace game {

/// Opened once, by the loading screen; stays open until the application quits. Children by index:
/// boost buttons 1 = remaining-time text; online award 0 = badge, 1 = count-down text; wheel 1 = badge;
/// level-strip cells 1 = number text, 2 = boss icon; level prompt 0 = text.
class UI_Main : public UIParent {
public:
    /// The main screen, set on creation; nullptr when the scene has none.
    static UI_Main* instance;

    engine::GameObject* m_PromptDeleteAll_Obj = nullptr;
    engine::GameObject* m_AutoMode_Btn_Obj = nullptr;
    engine::GameObject* m_SpeedUp_Btn_Obj = nullptr;
    engine::GameObject* m_DoubleGold_Btn_Obj = nullptr;
    engine::GameObject* m_DoubleHarm_Btn_Obj = nullptr;
    engine::GameObject* m_OnlineAward_Btn_Obj = nullptr;
    engine::GameObject* m_AwardBox_Btn_Obj = nullptr; ///< also the target of award-box icons
    engine::GameObject* m_Tunetable_Btn_Obj = nullptr;
    engine::GameObject* m_Festival_Btn_Obj = nullptr;
    engine::GameObject* m_CurLevel_Tra = nullptr; ///< the level strip: an odd number of cells
    engine::GameObject* m_StartBoss_Btn_Obj = nullptr;
    engine::GameObject* m_Boss_Panel_Obj = nullptr;
    engine::GameObject* m_BossBlood_Obj = nullptr;
    engine::Slider* m_BossBlood_Slider = nullptr;
    engine::GameObject* m_LevelPrompt_Obj = nullptr;

    /// Daily opening sequence: 0 not started, 1 offline step done, 2 sign-in step reached, 3 finished.
    int order = 0;
    bool isStart = true; ///< the daily opening sequence may still run
    float redDotTime_Tunetable = 0; ///< seconds until the wheel badge is evaluated again
    float curOnlineTime = 100;      ///< seconds until the next online award can be collected
    bool isOnline = false;          ///< there is a next online award to count down to
    bool isOnlineDue = false;       ///< some online award is due and its free reward not taken
    float levelPromptTime = 1.6f;   ///< seconds the level banner stays

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OpenPanel() override;

    /// Marks the main screen as open, rebuilds the strip, hides the festival button and starts the daily
    /// opening sequence 0.5 s later.
    void Init();
    /// Rebuilds the level strip around the saved level and the retry-boss button.
    void OnInit_Level();
    /// Shows the level banner ("txt_unit_level" with the saved level).
    void OnShow_LevelPrompt();
    /// Boss warning for 1 s, then the boss health bar.
    void OnShow_BossPanel();
    /// Boss health bar: full at _blood, showing _blood - _harm.
    void OnShowBossBlood(float _blood, float _harm);
    /// Advances the daily opening sequence by at most one waiting step.
    void OnEveryDayFirstGame();
    /// order 0, then OnEveryDayFirstGame.
    void OnGameMode();
    /// Offline check of the current mode: a short absence stamps now, a longer one opens the offline panel.
    void Open_OffLineUI();
    /// Opens the offline-earnings panel (kind 0).
    void OnClick_OpenOffline_Btn();
    /// The next online award not yet due (curOnlineTime, isOnline) and whether one is due and untaken.
    void OnShow_OnlineAward_Init();
    /// Wheel badge while a free spin is there; evaluated again in 2 s.
    void OnShowRedDot_Tunetable();
    /// The festival button shows in the normal mode from the tables' festivalOpenLevel on.
    void OnInit_Festival_Btn();
    /// The festival can be offered now.
    static bool IsFestivalOpen();
    /// Mode-switch panel, then after 0.5 s the festival mode (while the screen is active).
    void OnGoFestival();
    /// Grants the festival award through the gain panel; the prompt when the board is full.
    void OnDrawFestivalAward();

    /// Button handlers: each opens its panel; the boost buttons open the add-time panel of their kind.
    void OnClick_OnlineAward_Btn();
    void OnClick_Open_AutoMode_Btn();
    void OnClick_Open_SpeedUp_Btn();
    void OnClick_Open_DoubleGold_Btn();
    void OnClick_Open_DoubleHarm_Btn();
    void OnClick_AwardBox_Btn();
    void OnClick_Tunetable_Btn();
    void OnClick_Festival_Btn();
    void OnClick_StartBoss_Btn();

    /// "OffLine" in the normal mode, "OffLine_" + festivalID in the festival mode.
    static std::string OffLineKey();

private:
    void OnShow_OnlineAward_Text();
    void OnUpdate_IsShowRedDot();
    void OnUpdate_Boosts(float dt);
    void StampOffline();
    void OpenAddTime(int type);
    engine::Sequence IOnOpenGameGain();
    engine::Sequence IOnShow_BossPanel();
    engine::Sequence IOnShow_LevelPrompt();
    engine::Sequence IOnGoFestival();
    uint64_t levelPromptSeq_ = 0;
};

} // namespace game
