// A sphere collider.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere of `radius` around `center`; the radius scales with the largest absolute axis of the
/// object's lossy scale, so a non-uniformly scaled sphere stays a sphere.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    explicit SphereCollider(float r) : Collider(Shape::Sphere), radius(this, r) {}
    /// Local radius, world units before scale; negative values count as their magnitude.
    ColliderSetting<float> radius{this, 0.5f};
    WorldShape WorldGeometry() const override;
    /// The world centre and radius of that shape (the physics step's path).
    void WorldSphere(glm::vec3& centre, float& worldRadius) const;
};

} // namespace engine
