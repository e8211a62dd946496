// The short burst where a merge completes: it swells, fades and removes itself.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class CompoundBurst : public engine::Behaviour {
public:
    float lifeTime = 0.35f;  ///< seconds until the object is removed
    float startScale = 0.4f; ///< uniform scale at the start
    float endScale = 1.8f;   ///< uniform scale at the end

    void Start() override;
};

} // namespace game
