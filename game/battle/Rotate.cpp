#include "game/battle/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace game {

void Rotate::Start() {
    glm::vec3 e = transform().eulerAngles();
    angle_x = e.x;
    angle_y = e.y;
    angle_z = e.z;
}

void Rotate::Update() {
    // Kept in [0, 360) so that a long run does not lose float precision.
    angle_y = std::fmod(angle_y + 100.0f * engine::Time::deltaTime(), 360.0f);
    transform().SetEulerAngles({angle_x, angle_y, angle_z});
}

} // namespace game
