// A shell: flies a computed arc to where its target stood and hurts every enemy its blast touches.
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

class Cannon : public engine::Behaviour {
public:
    enum class CannonState { Start = 0, Move = 1, Collider = 2, Die = 3 };

    /// Effect templates (set in the template; nullptr shows none).
    const engine::Template* impactParticle = nullptr;
    const engine::Template* projectileParticle = nullptr;
    const engine::Template* muzzleParticle = nullptr;
    float impactScale = 1;
    float projectileScale = 0.5f;
    float muzzleScale = 0.5f;
    engine::GameObject* m_Collider_obj = nullptr; ///< the blast sphere (trigger), template part
    float colliderMinScale = 1;  ///< blast sphere scale in flight
    float colliderMaxScale = 2;  ///< blast sphere scale after the impact
    float colliderSpeed = 10;    ///< not used

    glm::vec3 startPos{0.0f}, endPos{0.0f}; ///< muzzle and the target's ground point at firing
    glm::vec3 impactNormal{0.0f};           ///< not used by the shell itself
    const ButtleData* buttleData = nullptr; ///< the shot record (table-owned)
    float speed = 0;                        ///< units per second along the straight line
    float attack = 0;                       ///< damage to each enemy the blast touches
    float lifeTime = 0;                     ///< seconds of battle time
    float life_time = 0; ///< life timer, seconds of battle time
    glm::vec3 verticalSpeed{0.0f}; ///< launch velocity
    glm::vec3 Gravity{0.0f};       ///< velocity gained from gravity so far
    glm::vec3 currentAngle{0.0f};  ///< Euler degrees
    static constexpr float g = -9.8f; ///< gravity along y, units per second squared
    float dTime = 0; ///< flight time so far, seconds of battle time
    float time = 0;  ///< planned flight time
    CannonState cannonState = CannonState::Start;

    /// Plans the arc: flight time |start - end| / speed, landing on end under gravity 9.8.
    void Init(const glm::vec3& _startPos, const glm::vec3& _endPos, const ButtleData& _data, int _turretType);

    void Start() override;
    /// Flies the arc in battle time; grows the blast after the impact; life timer.
    void Update() override;
    /// Impact on a wall, the ground or an enemy; then every enemy the blast touches takes the damage.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Weak<engine::GameObject> trail_;
};

} // namespace game
