/*
 * Looks up a text by the object's name and hands it to the Text component if there is one;
 * destruction takes the node's raw pointer out of the shared list.
 */
#include "game/data/TextNode.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/UI_Config.h"

#include <algorithm>

namespace game {

void TextNode::UpdateText() {
    text_ = UI_Config::GetNodeText(gameObject().name());
    if (auto* element = gameObject().GetComponent<engine::Text>()) element->SetText(text_);
}

void TextNode::OnDestroy() {
    auto& nodes = UI_Config::textnodes;
    nodes.erase(std::remove(nodes.begin(), nodes.end(), this), nodes.end());
}

} // namespace game
