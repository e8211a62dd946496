// Removes a short-lived effect object after a fixed time.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class Cube_DieAnim : public engine::Behaviour {
public:
    float dieTime = 0.5f; ///< seconds of frame time until the object is destroyed
    void Update() override;

private:
    float time_ = 0;
};

} // namespace game
