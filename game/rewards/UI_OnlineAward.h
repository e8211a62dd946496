// The online awards of the day: today's play time and one row per award of the table.
#pragma once
#include "game/ui/PanelTools.h"
#include "game/ui/UIParent.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class UI_OnlineAward : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_OnlineAward* instance;

    engine::Text* m_CurTime_Text = nullptr; ///< its object name is the language key of the caption
    engine::GameObject* m_Item_List_Tra = nullptr; ///< the rows (UI_OnlineAward_Item)
    engine::GameObject* m_Return_Btn_Obj = nullptr;
    RowFactory makeItem; ///< one more row like the first (scene content)

    std::string timeInfo;
    float curTime = 0;
    std::vector<float> timeList;
    int curUnlockID = -1; ///< last unlocked row; -1 when none

    void Awake() override;
    void OnDestroy() override;
    void OpenPanel() override;
    void FixedUpdate() override;

    /// Reports the opening, then one row per award with today's play time.
    void Init();
    /// Play time text, and the next row unlocked once its time is reached (one row per tick).
    void OnUpdate_ShowTime();
    void OnClick_Return_Btn();
};

} // namespace game
