// A ray for physics queries and the nearest hit a query returns.
#pragma once
#include "engine/core/Ray.h"

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

/// Where a ray met a collider. Valid until the collider's object is destroyed.
struct RaycastHit {
    glm::vec3 point{0.0f};        ///< world point of the hit
    glm::vec3 normal{0.0f};       ///< unit surface normal at the hit, facing the ray
    float distance = 0;           ///< world units from the ray origin
    Collider* collider = nullptr; ///< the collider hit
    GameObject* object = nullptr; ///< the collider's object
};

} // namespace engine
