/*
 * Ties the body to its scene's PhysicsWorld while enabled, leaving on disable or destruction, and
 * turns impulses into velocity changes.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::SetMass(float kg) {
    // The stored mass stays positive and finite, so AddForce can divide by it without a check.
    if (!(kg > 0) || !std::isfinite(kg)) {
        Log::Warn("rigid body of \"", gameObject().name(), "\": mass ", kg, " refused, keeping ", mass_);
        return;
    }
    mass_ = kg;
}

void Rigidbody::AddForce(const glm::vec3& impulse) {
    if (isKinematic) return;
    velocity += impulse / mass_;
}

void Rigidbody::OnEnable() { scene().GetSystem<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

} // namespace engine
