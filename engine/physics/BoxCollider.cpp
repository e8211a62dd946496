/*
 * Works out a box's world shape and bounds from its settings and the current transform.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"

namespace engine {

WorldShape BoxCollider::WorldGeometry() const {
    const Transform& t = transform();
    WorldShape w;
    w.kind = WorldShape::Kind::Box;
    w.p0 = t.TransformPoint(center);
    w.axes = glm::mat3_cast(t.rotation());
    // Absolute, so size 2 at scale -3 gives half 3.
    w.half = glm::abs(size.get() * t.lossyScale()) * 0.5f;
    w.ComputeBounds();
    return w;
}

} // namespace engine
