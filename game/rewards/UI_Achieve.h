// The achievement panel: today's tasks and the achievements, each row at its current target.
#pragma once
#include "game/data/ConfigData.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIParent.h"

#include <string>
#include <vector>

namespace game {

class UI_Achieve_Item;

class UI_Achieve : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_Achieve* instance;

    engine::GameObject* m_Task_Content_Tra = nullptr;    ///< the task rows
    engine::GameObject* m_Achieve_Content_Tra = nullptr; ///< the achievement rows
    engine::GameObject* m_Panel_Obj = nullptr;           ///< input blocker while a row slides
    engine::GameObject* m_Return_Btn_Obj = nullptr;      ///< close (may be none: the bar closes it)
    RowFactory makeTaskItem;    ///< one more task row (scene content)
    RowFactory makeAchieveItem; ///< one more achievement row (scene content)
    float slideDistance = 1200; ///< canvas units a drawn row slides out and in

    void Awake() override;
    void OnDestroy() override;
    void OpenPanel() override;

    /// The two list builds without opening.
    void Init();
    void OnCreateList_Task();
    void OnCreateList_Achieves();
    /// Marks the target drawn, presents its reward in the gain panel, and slides the row to its next target.
    void OnDraw(int _itemid, int _targetid, int _rewardid, const std::string& _rewardNum, int _id, int _itemType);
    void OnOpenGain(int type, const std::string& num, int ishave);
    void OnRefreshList(int _id, int _itemType);
    void OnClick_Return_Btn();

private:
    void BuildList(engine::GameObject* list, const std::vector<const AchieveData*>& src, int itemType,
                   const RowFactory& make);
    engine::Sequence ISortList(engine::GameObject* list, int count);
    engine::Sequence IRefreshList(int _id, int _itemType);
    void SetLayoutOn(engine::GameObject* list, bool on);
    engine::GameObject* drawSource_ = nullptr;
};

} // namespace game
