// Alpha, interactability and raycast blocking for a whole subtree (fading panels, locked screens).
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

/// Multiplies with the groups above it.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;            ///< 0..1, multiplies every graphic below
    bool interactable = true;   ///< false: controls below ignore presses (and draw as disabled)
    bool blocksRaycasts = true; ///< false: presses pass through the subtree as if it were not there
};

} // namespace engine
