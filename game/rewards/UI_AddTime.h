// The boost panel: adds time to one of the four boosts for a rewarded advertisement or for jewels.
#pragma once
#include "game/screens/UIKindPanel.h"
#include "game/ui/UIParent.h"

namespace engine {
class Text;
class UiImage;
} // namespace engine

namespace game {

/// Panel UI_AddTime; the kind is the panel index: 0 speed-up, 1 automatic mode, 2 double gold,
/// 3 double damage. The jewel button holds its price text as child 0.
class UI_AddTime : public UIParent, public UIKindPanel {
public:
    static UI_AddTime* instance;

    engine::Text* m_Title_Text = nullptr;
    engine::UiImage* m_Award_Img = nullptr;
    engine::Text* m_Award_Info_Text = nullptr;
    engine::GameObject* m_Time_Obj = nullptr;
    engine::GameObject* m_FreeAddTime_Btn_Obj = nullptr;
    engine::GameObject* m_JewelAddTime_Btn_Obj = nullptr;
    engine::GameObject* m_Return_Btn_Obj = nullptr;
    float jewelPrice = 0;
    int awardType = 0;

    void Awake() override;
    void OnDestroy() override;

    void Init(int _type) override;
    void OnCLick_FreeAddTime_Btn();
    void OnClick_JewelAddTime_Btn();
    /// Grants the shown boost's time through the award animation and closes the panel.
    void OnAddTime();
    void OnClick_Return_Btn();

    /// Reward kind (4, 5, 6, 9) and added seconds of a panel index; false for another index.
    static bool BoostOf(int _type, int& kind, int& seconds, int& jewels);
};

} // namespace game
