// The delete question asked when a lifted turret is dropped on the delete area.
#pragma once
#include "game/ui/UIParent.h"

namespace game {

/// Panel UI_PromptDelete. Its layout holds the buttons "m_OK_Btn_Obj" and "m_NO_Btn_Obj"; each answers
/// the controller and then closes the panel.
class UI_PromptDelete : public UIParent {
public:
    /// The panel, set on creation; nullptr when the scene has none.
    static UI_PromptDelete* instance;

    engine::GameObject* m_OK_Btn_Obj = nullptr;
    engine::GameObject* m_NO_Btn_Obj = nullptr;

    /// Binds both buttons; throws engine::Error naming the layout when one is missing.
    void Awake() override;
    void OnDestroy() override;

    /// Delete the turret (Game::OnPromptDelete_OK), then close.
    void OnClick_OK_Btn();
    /// Keep the turret (Game::OnPromptDelete_NO), then close.
    void OnClick_NO_Btn();
};

} // namespace game
