// A ray for physics queries and the nearest hit a query returns.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

/// A half line from origin along direction. Queries normalise the direction; a zero direction hits
/// nothing.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    /// The point `distance` units along the (normalised) direction.
    glm::vec3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

/// Where a ray met a collider. Valid until the collider's object is destroyed.
struct RaycastHit {
    glm::vec3 point{0.0f};        ///< world point of the hit
    glm::vec3 normal{0.0f};       ///< unit surface normal at the hit, facing the ray
    float distance = 0;           ///< world units from the ray origin
    Collider* collider = nullptr; ///< the collider hit
    GameObject* object = nullptr; ///< the collider's object
};

} // namespace engine
