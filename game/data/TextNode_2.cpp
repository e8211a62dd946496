/*
 * Looks the text up again on every enable, so a language change made while the element was hidden
 * shows when it reappears.
 */
#include "game/data/TextNode_2.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/UI_Config.h"

namespace game {

void TextNode_2::OnEnable() { UpdateText(); }

void TextNode_2::UpdateText() {
    text_ = UI_Config::GetNodeText(gameObject().name());
    if (auto* element = gameObject().GetComponent<engine::Text>()) element->SetText(text_);
}

} // namespace game
