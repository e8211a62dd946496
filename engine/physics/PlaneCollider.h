// An infinite horizontal ground plane.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// The plane y = the world y of `center` (the object's height when the centre is zero), normal up,
/// infinite in x and z; the object's rotation is ignored. Everything below it counts as inside, so
/// a ray from below does not hit it. Ground colliders are static: a plane on a rigid body stays put.
class PlaneCollider : public Collider {
public:
    PlaneCollider() : Collider(Shape::Plane) {}
    WorldShape WorldGeometry() const override;
};

} // namespace engine
