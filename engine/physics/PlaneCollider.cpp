/*
 * Resolves the collider to a world height by transforming its centre and keeping only the y.
 */
#include "engine/physics/PlaneCollider.h"

#include "engine/core/GameObject.h"

namespace engine {

WorldShape PlaneCollider::WorldGeometry() const {
    WorldShape w;
    w.kind = WorldShape::Kind::Plane;
    w.planeY = transform().TransformPoint(center).y;
    w.p0 = {0.0f, w.planeY, 0.0f};
    w.ComputeBounds();
    return w;
}

} // namespace engine
