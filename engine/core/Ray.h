// A half line in world space, shared by the camera (pointer rays) and physics (queries).
#pragma once
#include <glm/glm.hpp>

namespace engine {

/// A half line from origin along direction. Queries normalise the direction; a zero direction hits
/// nothing.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    /// The point `distance` units along the (normalised) direction.
    glm::vec3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

} // namespace engine
