// A bullet: pushed once by its turret, moved by the physics engine, pierces the enemies it can kill.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resources/Resources.h"

#include <glm/glm.hpp>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace game {

struct ButtleData;

class Buttle : public engine::Behaviour {
public:
    enum class ButtleState { Start = 0, Move = 1, Collider = 2, Die = 3 };

    /// Effect templates (set in the template; nullptr shows none).
    const engine::Template* impactParticle = nullptr;
    const engine::Template* projectileParticle = nullptr;
    const engine::Template* muzzleParticle = nullptr;
    float impactScale = 1;
    float projectileScale = 0.5f;
    float muzzleScale = 0.5f;

    glm::vec3 impactNormal{0.0f};           ///< the impact effect turns from up to this
    const ButtleData* buttleData = nullptr; ///< the shot record (table-owned)
    float speed = 0;                        ///< launch speed from the record
    float attack = 0;    ///< full damage
    float curAttack = 0; ///< damage left to give
    float lifeTime = 0;  ///< seconds of battle time
    float life_time = 0; ///< life timer; restarts at each contact
    ButtleState buttleState = ButtleState::Start;

    /// _normal: the horizontal direction to the target (for the impact effect); the damage follows the
    /// attack upgrade (and the festival formula for turret type 1).
    void Init(const glm::vec3& _normal, const ButtleData& _data, int _turretType);

    /// First frame: trail (child) and muzzle flash (effects anchor, 1.5 s).
    void Start() override;
    /// Life timer in battle time.
    void Update() override;
    /// Contacts: an enemy it can kill is pierced, otherwise it ends in it; a wall ends it.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& c) override;

private:
    void OnContact(engine::GameObject& other);
    void End();
    engine::Weak<engine::GameObject> trail_;
};

} // namespace game
