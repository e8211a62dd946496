// A capsule collider: a segment swept by a sphere.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `center` along a local axis. `height` is the full length tip to tip (caps
/// included); when it is below 2 × radius the capsule is a sphere. The height scales with the axis's
/// scale, the radius with the larger of the two other axes' scales.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    CapsuleCollider(float r, float h, int dir)
        : Collider(Shape::Capsule), radius(this, r), height(this, h), direction(this, dir) {}
    ColliderSetting<float> radius{this, 0.5f};
    ColliderSetting<float> height{this, 2.0f};
    /// Local axis of the capsule: 0 = x, 1 = y, 2 = z; any other value reads as 1.
    ColliderSetting<int> direction{this, 1};
    WorldShape WorldGeometry() const override;
};

} // namespace engine
