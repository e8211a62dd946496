// A shell: flies a computed arc to where its target stood and hurts every enemy its blast touches.
#pragma once
#include "game/battle/Projectile.h"

namespace engine {
class Collider;
}

namespace game {

class Cannon : public Projectile {
public:
    using CannonState = ShotState;

    engine::GameObject* m_Collider_obj = nullptr; ///< the blast sphere (trigger), template part
    float colliderMinScale = 1;  ///< blast sphere scale in flight
    float colliderMaxScale = 2;  ///< blast sphere scale after the impact

    glm::vec3 startPos{0.0f}, endPos{0.0f}; ///< muzzle and the target's ground point at firing
    glm::vec3 verticalSpeed{0.0f}; ///< launch velocity
    glm::vec3 Gravity{0.0f};       ///< velocity gained from gravity so far
    glm::vec3 currentAngle{0.0f};  ///< Euler degrees
    static constexpr float g = -9.8f; ///< gravity along y, units per second squared
    float dTime = 0; ///< flight time so far, seconds of battle time
    float time = 0;  ///< planned flight time
    CannonState cannonState = CannonState::Start;

    /// Plans the arc: flight time |start - end| / speed, landing on end under gravity 9.8; attack is the
    /// damage to each enemy the blast touches.
    void Init(const glm::vec3& _startPos, const glm::vec3& _endPos, const ButtleData& _data, int _turretType);

    /// Trail and muzzle flash; the blast sphere starts small.
    void Start() override;
    /// Flies the arc in battle time; grows the blast after the impact; life timer.
    void Update() override;
    /// Impact on a wall, the ground or an enemy; then every enemy the blast touches takes the damage.
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
