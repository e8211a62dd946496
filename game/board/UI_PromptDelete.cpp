/*
 * Passes the player's yes or no to Game and then closes the panel; with no Game present the answer
 * is dropped and the panel still closes.
 */
#include "game/board/UI_PromptDelete.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/Game.h"
#include "game/ui/UIManager.h"

namespace game {

UI_PromptDelete* UI_PromptDelete::instance = nullptr;

void UI_PromptDelete::Awake() {
    instance = this;
    engine::UiBinder b(gameObject(), "UI_PromptDelete");
    m_OK_Btn_Obj = &b.Element("m_OK_Btn_Obj");
    m_NO_Btn_Obj = &b.Element("m_NO_Btn_Obj");
    b.Get<engine::Button>("m_OK_Btn_Obj").onClick.AddListener([this] { OnClick_OK_Btn(); });
    b.Get<engine::Button>("m_NO_Btn_Obj").onClick.AddListener([this] { OnClick_NO_Btn(); });
}

void UI_PromptDelete::OnDestroy() {
    // Cleared only while it still points here, so destroying an older panel cannot wipe the
    // pointer a newer one set.
    if (instance == this) instance = nullptr;
}

void UI_PromptDelete::OnClick_OK_Btn() {
    if (Game::instance) Game::instance->OnPromptDelete_OK();
    UIManager::CloseUI(&gameObject());
}

void UI_PromptDelete::OnClick_NO_Btn() {
    if (Game::instance) Game::instance->OnPromptDelete_NO();
    UIManager::CloseUI(&gameObject());
}

} // namespace game
