/*
 * Reduces a capsule to a world segment p0..p1 and a radius, with bounds.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape CapsuleCollider::WorldGeometry() const {
    const Transform& t = transform();
    const int axis = direction >= 0 && direction <= 2 ? direction.get() : 1;
    glm::vec3 s = glm::abs(t.lossyScale());
    glm::vec3 local{0.0f};
    local[axis] = 1;
    glm::vec3 along = t.rotation() * local;
    WorldShape w;
    w.kind = WorldShape::Kind::Round;
    w.radius = std::abs(radius.get()) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Half the segment without its cap: height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5.
    // Clamped at 0, both ends meet at the centre.
    float half = std::max(0.0f, 0.5f * std::abs(height.get()) * s[axis] - w.radius);
    glm::vec3 c = t.TransformPoint(center);
    w.p0 = c - along * half;
    w.p1 = c + along * half;
    w.ComputeBounds();
    return w;
}

} // namespace engine
