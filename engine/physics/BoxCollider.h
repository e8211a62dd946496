// An oriented box collider.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` around `center`, turned with the object's world rotation and scaled per axis by
/// its lossy scale.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    explicit BoxCollider(const glm::vec3& s) : Collider(Shape::Box), size(s) {}
    /// Full edge lengths along the local x, y, z axes (before scale).
    glm::vec3 size{1.0f};
    WorldShape WorldGeometry() const override;
};

} // namespace engine
