#include "game/battle/Buttle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/battle/Enemy.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/ShotEffects.h"
#include "game/battle/Turret.h"
#include "game/data/ConfigData.h"
#include "game/data/StaticData.h"

#include <glm/gtx/quaternion.hpp>

namespace game {

void Buttle::Init(const glm::vec3& _normal, const ButtleData& _data, int _turretType) {
    buttleData = &_data;
    impactNormal = _normal;
    speed = static_cast<float>(_data.speed);
    attack = curAttack = Turret::GetShotAttack(_data, _turretType);
    lifeTime = static_cast<float>(_data.lifeTime);
    life_time = 0;
    buttleState = ButtleState::Move;
}

void Buttle::Start() {
    trail_ = StartShotEffects(*this, projectileParticle, projectileScale, muzzleParticle, muzzleScale);
}

void Buttle::Update() {
    if (buttleState == ButtleState::Start || buttleState == ButtleState::Die) return;
    life_time += Game::instance ? Game::instance->GetDeltaTime() : 0.0f;
    if (life_time >= lifeTime) End();
}

void Buttle::OnTriggerEnter(engine::Collider& other) { OnContact(other.gameObject()); }
void Buttle::OnCollisionEnter(const engine::Collision& c) {
    if (c.other) OnContact(*c.other);
}

void Buttle::OnContact(engine::GameObject& other) {
    if (buttleState == ButtleState::Collider || buttleState == ButtleState::Die || buttleState == ButtleState::Start)
        return;
    life_time = 0;
    buttleState = ButtleState::Collider;
    if (impactParticle) {
        GameTra* tra = GameTra::instance;
        engine::GameObject& fx = scene().Instantiate(*impactParticle, tra ? tra->m_Bullet_Tra : nullptr);
        fx.transform().SetPosition(transform().position());
        if (glm::length(impactNormal) > 0.00001f)
            fx.transform().SetRotation(glm::rotation(glm::vec3(0, 1, 0), glm::normalize(impactNormal)));
        fx.transform().SetLocalScale(glm::vec3(impactScale));
        scene().Destroy(&fx, 2.0f);
    }
    // Layer numbers never change once named.
    static const int enemyLayer = engine::Layers::NameToLayer(StaticData::Enemy);
    static const int wallLayer = engine::Layers::NameToLayer(StaticData::Wall);
    int layer = other.layer();
    if (layer == enemyLayer) {
        Enemy* e = Turret::EnemyOf(&other);
        if (!e || e->moveState == EnemyMoveState::Death) {
            buttleState = ButtleState::Move;
            return;
        }
        float h = e->curBlood;
        if (curAttack >= h) {
            curAttack -= h;
            e->OnHarm(h);
            buttleState = ButtleState::Move;
        } else {
            e->OnHarm(curAttack);
            End();
        }
    } else if (layer == wallLayer) {
        End();
    }
}

void Buttle::End() {
    buttleState = ButtleState::Die;
    if (engine::GameObject* t = trail_.Get()) scene().Destroy(t);
    if (!gameObject().isDestroyed()) scene().Destroy(&gameObject());
}

} // namespace game
