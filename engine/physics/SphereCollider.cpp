/*
 * Resolves the collider to a round shape whose segment ends coincide. WorldGeometry gets its
 * centre and radius from WorldSphere, so both answers agree.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

WorldShape SphereCollider::WorldGeometry() const {
    WorldShape w;
    w.kind = WorldShape::Kind::Round;
    WorldSphere(w.p0, w.radius);
    w.p1 = w.p0;
    w.lo = w.p0 - glm::vec3(w.radius);
    w.hi = w.p0 + glm::vec3(w.radius);
    return w;
}

void SphereCollider::WorldSphere(glm::vec3& centre, float& worldRadius) const {
    const Transform& t = transform();
    glm::vec3 s = glm::abs(t.lossyScale());
    // Most spheres sit at their object's origin: skip the full matrix then.
    centre = center.get() == glm::vec3(0.0f) ? t.position() : t.TransformPoint(center);
    // A radius of 0.5 under scale (1, -3, 2) becomes 1.5.
    worldRadius = std::abs(radius.get()) * std::max(s.x, std::max(s.y, s.z));
}

} // namespace engine
