/*
 * Joins a collider to its scene's physics world and passes on setting writes while world_ is set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // The derived part is already destroyed, so no exit callback may be handed this collider.
    if (world_) world_->Unregister(*this, false);
}

void Collider::OnEnable() { scene().GetSystem<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this, true);
}

void Collider::SettingChanged() {
    if (world_) world_->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (PhysicsWorld* w = world_ ? world_ : scene().FindSystem<PhysicsWorld>()) return w->FindBody(gameObject());
    return nullptr;
}

} // namespace engine
