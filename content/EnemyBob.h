// The walk of an enemy body: a hop and a sway while its enemy walks, still otherwise.
#pragma once
#include "engine/core/Behaviour.h"

namespace content {

/// On the body object (a child of the enemy); reads the enemy's animation state.
class EnemyBob : public engine::Behaviour {
public:
    float hopHeight = 0.08f; ///< world units
    float stepsPerSecond = 3.0f;
    void LateUpdate() override;

private:
    float phase_ = 0;
};

} // namespace content
