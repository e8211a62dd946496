/*
 * Takes a bullet from Init to End by its state. Update counts its life, and trigger and collision
 * callbacks both lead to OnContact, which spends curAttack on the enemies met. Contact with a
 * layer other than Enemy or Wall leaves it in Collider, where it hurts nothing more and waits for
 * its life time to run out.
 */
#include "game/battle/Buttle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/Enemy.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/Turret.h"
#include "game/data/ConfigData.h"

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
    // Set before any harm is dealt, so a contact reported meanwhile is ignored.
    buttleState = ButtleState::Collider;
    GameTra* tra = GameTra::instance;
    SpawnImpact(tra ? tra->m_Bullet_Tra : nullptr, impactNormal, 2.0f);
    int layer = other.layer();
    if (layer == BattleLayers::Enemy()) {
        Enemy* e = Turret::EnemyOf(&other);
        // A dead or unknown enemy costs no damage; the bullet flies on.
        if (!e || e->moveState == EnemyMoveState::Death) {
            buttleState = ButtleState::Move;
            return;
        }
        float h = e->curBlood;
        // With 100 left against 30 blood it deals 30 and flies on with 70; against 90 next, it
        // deals 70 and ends.
        if (curAttack >= h) {
            curAttack -= h;
            e->OnHarm(h);
            buttleState = ButtleState::Move;
        } else {
            e->OnHarm(curAttack);
            End();
        }
    } else if (layer == BattleLayers::Wall()) {
        End();
    }
}

void Buttle::End() {
    // From here on Update and OnContact return at once.
    buttleState = ButtleState::Die;
    DropTrail();
    if (!gameObject().isDestroyed()) scene().Destroy(&gameObject());
}

} // namespace game
