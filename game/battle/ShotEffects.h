// The looks a shot starts with, shared by bullets and shells.
#pragma once
#include "engine/core/Handle.h"
#include "engine/resources/Resources.h"

namespace engine {
class Behaviour;
class GameObject;
} // namespace engine

namespace game {

/// Gives shot its trail (a child at its centre, scaled trailScale) and a muzzle flash where it stands,
/// under the effects anchor, gone after 1.5 s. A nullptr template shows none of that effect.
/// Returns the trail, so the shot can drop it on impact; empty when there is none.
engine::Weak<engine::GameObject> StartShotEffects(engine::Behaviour& shot, const engine::Template* trail,
                                                  float trailScale, const engine::Template* muzzle,
                                                  float muzzleScale);

} // namespace game
