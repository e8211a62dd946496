#include "game/data/TextNode.h"

#include "engine/core/GameObject.h"
#include "game/data/UI_Config.h"

namespace game {

void TextNode::UpdateText() { text_ = UI_Config::GetNodeText(gameObject().name()); }

} // namespace game
