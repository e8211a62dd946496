// The base of every collider component: trigger flag, centre, surface settings, world registration.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/ColliderSetting.h"
#include "engine/physics/Shapes.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// A collider takes part in physics while it is enabled and its object is active in the hierarchy:
/// it joins the scene's PhysicsWorld in OnEnable and leaves it in OnDisable (so deactivating or
/// destroying the object removes it, with trigger exits, see PhysicsWorld). Its shape follows the
/// object's world transform and scale; the world works it out again after the transform or one of
/// the shape's settings (ColliderSetting members) changed, and queries read it as it is now.
/// Colliders of an object with no rigid body are static, moved only by transform writes.
class Collider : public Behaviour {
public:
    enum class Shape { Sphere, Box, Capsule, Plane };
    ~Collider() override;

    /// A trigger reports OnTriggerEnter/OnTriggerExit for everything it overlaps and pushes nothing.
    ColliderSetting<bool> isTrigger{this, false};
    /// Local offset of the shape from the object's origin (scaled and rotated with the object).
    ColliderSetting<glm::vec3> center{this, glm::vec3(0.0f)};
    /// 0 (no bounce) .. 1 (elastic). A contact bounces with the larger of the two colliders' values.
    float bounciness = 0;
    /// Coulomb friction coefficient; a contact uses the mean of the two colliders' values.
    float friction = 0.6f;

    Shape shape() const { return shape_; }
    /// The enabled rigid body on this object or the nearest ancestor that has one; nullptr if none.
    Rigidbody* attachedRigidbody() const;
    /// True while the collider is part of the world (enabled, object active, not destroyed).
    bool isRegistered() const { return world_ != nullptr; }
    /// This collider's shape in world space from the current transform.
    virtual WorldShape WorldGeometry() const = 0;

    void OnEnable() final;
    void OnDisable() final;
    /// Called by the settings when written.
    void SettingChanged();

protected:
    explicit Collider(Shape s) : shape_(s) {}

private:
    friend class PhysicsWorld;
    Shape shape_;
    PhysicsWorld* world_ = nullptr;
    uint32_t id_ = 0;   ///< unique per collider in its world, kept across re-registration
    uint32_t slot_ = 0; ///< index in the world's table while registered
    bool warnedBadShape_ = false;
};

template <class T> ColliderSetting<T>& ColliderSetting<T>::operator=(const T& value) {
    value_ = value;
    owner_->SettingChanged();
    return *this;
}

} // namespace engine
