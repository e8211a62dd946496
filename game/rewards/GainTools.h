// Handing a single reward to the gain panel from a panel that offers it.
#pragma once
#include "game/ui/UIID.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// Opens the gain panel (returning to `from`) with the reward. Without a gain panel in the scene the
/// reward is granted at once, flying from `source`, so that a reward already marked as taken is never
/// lost.
void OpenGainOrGrant(UIID from, int type, const std::string& num, const engine::GameObject* source);

} // namespace game
