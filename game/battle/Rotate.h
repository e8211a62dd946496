// Spins a decorative object about its y axis.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

/// Takes the object's Euler angles on its first frame, then turns y by 100 degrees per second of frame
/// time (not scaled by the game speed).
class Rotate : public engine::Behaviour {
public:
    float angle_x = 0; ///< degrees
    float angle_y = 0;
    float angle_z = 0;
    void Start() override;
    void Update() override;
};

} // namespace game
