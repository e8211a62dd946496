// The festival ladder: rewards for reaching festival levels, each drawn once.
#pragma once
#include "game/ui/PanelTools.h"
#include "game/ui/UIParent.h"

#include <string>

namespace game {

class UI_FestivalTask : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_FestivalTask* instance;

    engine::GameObject* m_Task_Content_Tra = nullptr; ///< the rung rows
    engine::GameObject* m_Panel_Obj = nullptr;
    RowFactory makeItem; ///< one more rung row (scene content)

    void Awake() override;
    void OnDestroy() override;
    void OpenPanel() override;

    void Init();
    /// One row per rung of the first festival record; no rows without one.
    void OnCreateList_Task();
    /// A festival-turret rung with a full board shows the no-slot prompt and stays drawable; otherwise
    /// the rung is marked drawn and its reward presented in the gain panel.
    void OnDraw(int _achiveid, int _targetid, int _rewardid, const std::string& _rewardNum, int _itemid);
    void OnOpenGain(int type, const std::string& num, int ishave);

    /// The festival mode's saved level, whichever mode is active.
    static int GetFestivalLevel();
};

} // namespace game
