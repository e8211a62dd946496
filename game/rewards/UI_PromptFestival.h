// The festival invitation: enters the festival mode through the main screen.
#pragma once
#include "game/ui/UIParent.h"

namespace game {

class UI_PromptFestival : public UIParent {
public:
    engine::GameObject* m_GoFestival_Btn_Obj = nullptr;
    engine::GameObject* m_Close_Btn_Obj = nullptr; ///< stays in the normal mode

    void Awake() override;
    /// Closes the prompt, then the main screen switches to the festival mode.
    void OnClick_GoFestival_Btn();
    void OnClick_Close_Btn();
};

} // namespace game
