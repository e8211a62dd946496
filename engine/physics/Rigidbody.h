// A rigid body: velocity, gravity, drag and impulses, integrated by the scene's PhysicsWorld.
#pragma once
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {

class PhysicsWorld;

/// Moves its object at every physics step while enabled and active (see PhysicsWorld for the order).
/// The colliders on the object and on its descendants belong to the body: they move with it, are
/// pushed out of solid colliders and never report contacts with each other. Contacts change the
/// velocity only: bodies do not tip or spin from a hit (angular velocity just decays, faster while
/// touching something with friction).
class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    /// World units per second.
    glm::vec3 velocity{0.0f};
    /// World-space axis times radians per second.
    glm::vec3 angularVelocity{0.0f};
    /// Adds the world's gravity to the velocity at every step.
    bool useGravity = true;
    /// A kinematic body is not integrated and not pushed: move it by transform writes. It still
    /// makes its colliders count as a body (never static) and ignores AddForce.
    bool isKinematic = false;
    /// Linear damping per second: each step multiplies the velocity by 1 / (1 + drag × dt).
    float drag = 0;
    /// Angular damping per second, as drag.
    float angularDrag = 0.05f;

    /// Kilograms (default 1).
    float mass() const { return mass_; }
    /// Refuses (logs, keeps the old value) a mass that is not a positive finite number.
    void SetMass(float kg);
    /// Adds an impulse: velocity += impulse / mass at once. Ignored while kinematic.
    void AddForce(const glm::vec3& impulse);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    float mass_ = 1;
    PhysicsWorld* world_ = nullptr;
    size_t index_ = 0; ///< place in the world's list while registered
    uint32_t id_ = 0;  ///< its record in the world's step table while registered
};

} // namespace engine
