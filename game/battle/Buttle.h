// A bullet: pushed once by its turret, moved by the physics engine, pierces the enemies it can kill.
#pragma once
#include "game/battle/Projectile.h"

namespace engine {
class Collider;
}

namespace game {

class Buttle : public Projectile {
public:
    using ButtleState = ShotState;

    glm::vec3 impactNormal{0.0f}; ///< the impact effect turns from up to this
    float curAttack = 0;          ///< damage left to give (attack is the full damage)
    ButtleState buttleState = ButtleState::Start;

    /// _normal: the horizontal direction to the target (for the impact effect); the damage follows the
    /// attack upgrade (and the festival formula for turret type 1).
    void Init(const glm::vec3& _normal, const ButtleData& _data, int _turretType);

    /// Life timer in battle time; restarts at each contact.
    void Update() override;
    /// Contacts: an enemy it can kill is pierced, otherwise it ends in it; a wall ends it.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& c) override;

private:
    void OnContact(engine::GameObject& other);
    void End();
};

} // namespace game
