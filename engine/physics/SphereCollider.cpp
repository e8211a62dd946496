#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

WorldShape SphereCollider::WorldGeometry() const {
    WorldShape w;
    WriteWorldShape(w);
    return w;
}

void SphereCollider::WriteWorldShape(WorldShape& w) const {
    const Transform& t = transform();
    glm::vec3 s = glm::abs(t.lossyScale());
    w.kind = WorldShape::Kind::Round;
    // Most spheres sit at their object's origin: skip the full matrix then.
    w.p0 = w.p1 = center == glm::vec3(0.0f) ? t.position() : t.TransformPoint(center);
    w.radius = std::abs(radius) * std::max(s.x, std::max(s.y, s.z));
    w.lo = w.p0 - glm::vec3(w.radius);
    w.hi = w.p0 + glm::vec3(w.radius);
}

} // namespace engine
