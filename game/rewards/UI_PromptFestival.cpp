/*
 * Invites the player into the festival mode: accepting closes the prompt before the main screen
 * switches, declining just closes it, and neither handler keeps any state.
 */
#include "game/rewards/UI_PromptFestival.h"

#include "game/screens/UI_Main.h"
#include "game/ui/PanelTools.h"
#include "game/ui/UIManager.h"

namespace game {

void UI_PromptFestival::Awake() {
    BindClick(m_GoFestival_Btn_Obj, [this] { OnClick_GoFestival_Btn(); });
    BindClick(m_Close_Btn_Obj, [this] { OnClick_Close_Btn(); });
}

void UI_PromptFestival::OnClick_GoFestival_Btn() {
    UIManager::CloseUI(&gameObject());
    if (UI_Main::instance) UI_Main::instance->OnGoFestival();
}

void UI_PromptFestival::OnClick_Close_Btn() { UIManager::CloseUI(&gameObject()); }

} // namespace game
