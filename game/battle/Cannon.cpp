/*
 * Flies a shell along a ballistic arc and turns its impact into a short blast. Init plans the
 * launch velocity and Update moves the shell by hand. The first wall, ground or enemy contact
 * switches Move to Collider; Update then enlarges the blast sphere, and further enemy contacts
 * come back through OnTriggerEnter to take the damage.
 */
#include "game/battle/Cannon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/Enemy.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/Turret.h"
#include "game/data/ConfigData.h"

#include <cmath>

namespace game {

void Cannon::Init(const glm::vec3& _startPos, const glm::vec3& _endPos, const ButtleData& _data, int _turretType) {
    startPos = _startPos;
    endPos = _endPos;
    buttleData = &_data;
    speed = static_cast<float>(_data.speed);
    attack = Turret::GetShotAttack(_data, _turretType);
    lifeTime = static_cast<float>(_data.lifeTime);
    life_time = 0;
    dTime = 0;
    // A speed of 0 or a target at the muzzle would give no flight time; the shell then drops at once.
    time = speed > 0 ? glm::length(startPos - endPos) / speed : 0.0f;
    // The negated test also catches NaN, which a plain comparison would let through.
    if (!(time > 0.0001f)) time = 0.0001f;
    transform().SetPosition(startPos);
    // Height changes by vy * t - 4.9 * t * t, solved here for vy. From (0,6,0) to (0,0,8) at speed
    // 10 the flight takes 1 second, vy is 4.9 - 6 = -1.1 and vz is 8.
    verticalSpeed = {(endPos.x - startPos.x) / time, 4.9f * time + (endPos.y - startPos.y) / time,
                     (endPos.z - startPos.z) / time};
    Gravity = glm::vec3(0.0f);
    cannonState = CannonState::Move;
}

void Cannon::Start() {
    Projectile::Start();
    if (m_Collider_obj) m_Collider_obj->transform().SetLocalScale(glm::vec3(colliderMinScale));
}

void Cannon::Update() {
    if (cannonState == CannonState::Start || cannonState == CannonState::Die) return;
    float dt = Game::instance ? Game::instance->GetDeltaTime() : 0.0f;
    if (cannonState == CannonState::Move) {
        dTime += dt;
        Gravity.y = g * dTime;
        transform().SetPosition(transform().position() + (verticalSpeed + Gravity) * dt);
        glm::vec3 e = transform().eulerAngles();
        float vz = verticalSpeed.z;
        // Equal speeds upward and along z give -45 degrees; without z speed the shell stays level,
        // which avoids a division by zero.
        float pitch = vz != 0 ? -std::atan((verticalSpeed.y + Gravity.y) / vz) * 57.29578f : 0.0f;
        currentAngle = {pitch, e.y, 0.0f};
        transform().SetEulerAngles(currentAngle);
    } else if (cannonState == CannonState::Collider) {
        if (m_Collider_obj) m_Collider_obj->transform().SetLocalScale(glm::vec3(colliderMaxScale));
    }
    life_time += dt;
    if (life_time >= lifeTime && !gameObject().isDestroyed()) {
        cannonState = CannonState::Die;
        scene().Destroy(&gameObject());
    }
}

void Cannon::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    const int layer = obj.layer();
    const int enemyLayer = BattleLayers::Enemy();
    if (cannonState == CannonState::Move &&
        (layer == BattleLayers::Wall() || layer == BattleLayers::Plane() || layer == enemyLayer)) {
        cannonState = CannonState::Collider;
        GameTra* tra = GameTra::instance;
        SpawnImpact(tra ? tra->m_Effect_Tra : nullptr, glm::vec3(0.0f), 3.0f);
        DropTrail();
        // The delay keeps the blast trigger alive long enough to touch enemies after the impact.
        scene().Destroy(&gameObject(), 0.25f);
    }
    // Not an else: the enemy that set off the impact is hurt in this same call.
    if (cannonState == CannonState::Collider && layer == enemyLayer) {
        if (Enemy* e = Turret::EnemyOf(&obj)) e->OnHarm(attack);
    }
}

} // namespace game
