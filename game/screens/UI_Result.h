// The level result: won or lost for a moment, then the next level starts.
#pragma once
#include "game/ui/UIParent.h"

#include <utility>
#include <vector>

namespace game {

/// An overlay counting in engine time (not battle time).
class UI_Result : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_Result* instance;

    engine::GameObject* m_Prompt_Info_Text_Obj_0 = nullptr; ///< shown for a win
    engine::GameObject* m_Prompt_Info_Text_Obj_1 = nullptr; ///< shown for a loss
    float showTime = 1.5f; ///< seconds the panel stays open
    float time = 0;        ///< seconds shown so far
    bool isStart = false;  ///< the countdown runs
    int type = 0;          ///< 0 win, 1 loss

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OpenPanel() override;

    /// 1 shows the loss text, anything else the win text; starts the countdown.
    void Init(int _type);
    /// Closes the panel; unless a win gift box is about to drop, starts the next level.
    void OnClose();
    /// Draws one award-box prize, stores it in the first empty of the nine slots (dropped when all are
    /// full) and flies its icon to the main screen's award-box button.
    void OnLottoAwardBox();
    /// The weighted choice over (key, running sum) pairs; -1 when num is past the total.
    int GetEquipDicKey(int num, const std::vector<std::pair<int, int>>& _equipDic) const;

    /// Opens the result through the panel manager and calls Init(_type) on it; nothing when there is no
    /// result panel. Returns the panel or nullptr.
    static UI_Result* Show(int _type);
};

} // namespace game
