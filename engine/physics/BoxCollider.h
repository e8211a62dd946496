// An oriented box collider.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` around `center`, turned with the object's world rotation and scaled per axis by
/// its lossy scale.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    explicit BoxCollider(const glm::vec3& s) : Collider(Shape::Box), size(this, s) {}
    /// Full edge lengths along the local x, y, z axes (before scale).
    ColliderSetting<glm::vec3> size{this, glm::vec3(1.0f)};
    WorldShape WorldGeometry() const override;
};

} // namespace engine
