#include "game/battle/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/battle/CreateEnemy.h"
#include "game/battle/EnemySinks.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/ObjPool.h"
#include "game/battle/UI_Blood.h"
#include "game/data/StaticData.h"
#include "game/data/SafeMath.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameGlod_Anim.h"
#include "game/screens/UI_Main.h"
#include "game/services/GameSound.h"

#include <cstring>
#include <string>

namespace game {

EnemyRef::EnemyRef(Enemy* e) : enemy(e), spawn(e ? e->spawnSerial() : 0) {}

Enemy* EnemyRef::Get() const {
    Enemy* e = enemy.Get();
    return e && e->spawnSerial() == spawn ? e : nullptr;
}

Enemy* EnemyRef::GetAlive() const { return Alive(Get()); }

Enemy* EnemyRef::Alive(Enemy* e) {
    if (!e || !e->gameObject().activeInHierarchy() || e->moveState == EnemyMoveState::Death) return nullptr;
    return e;
}

void Enemy::Init(int _enemyID, const glm::vec3& _pos) {
    ++spawnSerial_;
    transform().SetPosition({_pos.x, _pos.y + height, _pos.z});
    enemyID = _enemyID;
    const EnemyData* kind = UI_Config::GetEnemyData(_enemyID);
    if (!kind) {
        engine::Log::Error(StaticData::EnemyUrl, ": no enemy record with id ", _enemyID);
        static const EnemyData none{};
        kind = &none;
    }
    enemyType = kind->type;
    double base = kind->blood > 0 ? kind->blood : 0;
    // Saturating conversions: a base health past the u64 range (a table the validator refuses) must not
    // be undefined behaviour.
    blood = static_cast<float>(UI_Config::GetEnemyBlood(SafeMath::TruncToU64(base)));
    curBlood = blood;
    harm_ = 0;
    armor = static_cast<float>(kind->physicalRes);
    magicRes = static_cast<float>(kind->magicRes);
    moveSpeed = static_cast<float>(kind->moveSpeed);
    if (m_BloodUI_Obj) {
        m_BloodUI_Obj->SetActive(true);
        if (auto* bar = m_BloodUI_Obj->GetComponent<UI_Blood>()) bar->SetBlood(blood, 0);
    }
    SetMoveState(EnemyMoveState::Move); // switches the collider on
}

void Enemy::SetColliderEnabled(bool on) {
    // Four switches in every life of a pooled enemy: the look-up is made once per collider kind.
    if (collider_ && colliderOf_ == enemyCollider) {
        collider_->SetEnabled(on);
        return;
    }
    engine::Collider* c = nullptr;
    switch (enemyCollider) {
    case EnemyCollider::BoxCollider: c = gameObject().GetComponent<engine::BoxCollider>(); break;
    case EnemyCollider::SphereCollider: c = gameObject().GetComponent<engine::SphereCollider>(); break;
    case EnemyCollider::CapsuleCollider: c = gameObject().GetComponent<engine::CapsuleCollider>(); break;
    case EnemyCollider::MeshCollider: c = gameObject().GetComponent<engine::Collider>(); break;
    }
    collider_ = c;
    colliderOf_ = enemyCollider;
    if (c) c->SetEnabled(on);
}

void Enemy::SetMoveState(EnemyMoveState _state) {
    moveState = _state; // before the switch: its exit callbacks read the state
    SetColliderEnabled(_state != EnemyMoveState::Death);
    EnterMoveState(_state);
}

void Enemy::EnterMoveState(EnemyMoveState _state) {
    moveState = _state;
    switch (_state) {
    case EnemyMoveState::Move: animState = 1; break;
    case EnemyMoveState::Death: animState = 5; break;
    case EnemyMoveState::Idle:
    case EnemyMoveState::Rotate: animState = 0; break;
    }
    animSpeed = 1;
    // Only a walking enemy has work each frame; the dying one waits in its despawn sequence.
    SetUpdatePaused(_state == EnemyMoveState::Death);
}

void Enemy::Update() {
    if (moveState == EnemyMoveState::Move) {
        float speed = Game::instance ? Game::instance->GameSpeed : 1.0f;
        // Along the enemy's own backward axis; the enemy anchor is neither turned nor scaled, so the
        // step is the same in its space and in the world's.
        engine::Transform& t = transform();
        // The local forward axis straight from the quaternion, kept while the rotation's bits stay the
        // same (walkers do not turn): this runs for every enemy every frame.
        const glm::quat& q = t.localRotation();
        if (std::memcmp(&q, &forwardOf_, sizeof q) != 0) {
            forwardOf_ = q;
            forward_ = {2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x),
                        1.0f - 2.0f * (q.x * q.x + q.y * q.y)};
        }
        t.SetLocalPosition(t.localPosition() - forward_ * (moveSpeed * engine::Time::deltaTime() * speed));
        CreateEnemy* spawner = CreateEnemy::instance;
        float wall = spawner ? spawner->sceneScopeZ.x : -6.3f;
        if (t.position().z <= wall) {
            SetMoveState(EnemyMoveState::Idle);
            if (Game::instance) Game::instance->OnGame_Fail();
        }
    }
}

engine::Sequence Enemy::IDespawnWhenDead() {
    // Unscaled seconds: the speed-up does not hurry it, nor does a frozen engine clock hold it.
    co_await engine::WaitRealtime(deathTime + 1);
    if (moveState != EnemyMoveState::Death) co_return;
    // Despawned first: switched on while the object is still active, the collider would join the
    // physics world only to leave it again at once.
    OnDespawn();
    SetMoveState(EnemyMoveState::Idle);
}

void Enemy::OnHarm(float _harm) {
    if (moveState == EnemyMoveState::Death) return;
    int rateLevel = UserData::GetAttackCritRateLevel();
    int strengthLevel = UserData::GetAttackCritVarLevel();
    int rate = StaticData::startCritRate + (rateLevel - 1) * StaticData::upgrade_AttackCritRate;
    bool doubleHarm = Game::instance && Game::instance->doubleHarmVar == StaticData::doubleHarmVar;
    bool crit = engine::Random::Shared().Range(0, 10000) < rate || doubleHarm;
    if (crit) {
        harm_ += (StaticData::startCritVar + StaticData::upgrade_AttackCritVar * static_cast<float>(strengthLevel - 1)) *
                 _harm;
        if (Game::instance && Game::instance->m_CritEffect) ShowCritEffect(*Game::instance->m_CritEffect);
    } else {
        harm_ += _harm;
    }
    curBlood = blood - harm_;
    if (curBlood < 1) {
        curBlood = 0;
        OnEnemyState_Die();
    }
    if (enemyType == 1) {
        if (m_BloodUI_Obj) m_BloodUI_Obj->SetActive(false);
        if (UI_Main::instance) UI_Main::instance->OnShowBossBlood(blood, harm_);
    } else if (m_BloodUI_Obj && moveState != EnemyMoveState::Death) {
        // A killing hit leaves the bar alone: the death hid it, and the next spawn sets it anew.
        if (auto* bar = m_BloodUI_Obj->GetComponent<UI_Blood>()) bar->SetBlood(blood, harm_);
    }
}

void Enemy::ShowCritEffect(const engine::Template& effect) {
    // Crits come by the dozen a second under double damage: the effect is pooled, not built each time.
    constexpr float kShown = 0.5f;
    const glm::vec3 at{0.0f, 0.7f, -0.5f};
    ObjPool* objPool = ObjPool::instance;
    engine::SpawnPool* pool = objPool ? objPool->spawnPool : nullptr;
    if (pool && !pool->HasTemplate(effect.name)) objPool->OnAddPool(effect);
    if (engine::GameObject* fx = pool ? pool->TrySpawn(effect, &gameObject()) : nullptr) {
        fx->transform().SetLocalPosition(at);
        pool->Despawn(fx, kShown);
        return;
    }
    engine::GameObject& fx = scene().Instantiate(effect, &gameObject());
    fx.transform().SetLocalPosition(at);
    scene().Destroy(&fx, kShown);
}

uint64_t Enemy::GetDropGold() const { return UI_Config::GetEnemyGold(SafeMath::TruncToU64(blood > 0 ? blood : 0)); }

void Enemy::OnEnemyState_Die() {
    if (moveState == EnemyMoveState::Death) return;
    GameSound::Play(SoundId::Kill);
    static const std::string kVanish = "vanishEnemy"; // not built again for every kill
    UI_Config::SubMit(kVanish, 1);
    Game* game = Game::instance;
    GameTra* tra = GameTra::instance;
    if (game && tra && ObjPool::instance && game->m_GoldDrop) {
        int drops = game->doubleGoldVar;
        for (int i = 0; i < drops; ++i) {
            // The other-objects anchor stands at the origin unturned: spawned under it, the coin is
            // where a root spawn moved under it would be.
            engine::GameObject* drop = ObjPool::instance->GetPoolObj(*game->m_GoldDrop, tra->m_Other_Tra);
            if (!drop) break;
            drop->transform().SetPosition(transform().position());
            drop->SetActive(true);
            if (auto* coin = drop->GetComponent<GameGlod_Anim>()) coin->Init(GetDropGold(), transform().position());
        }
    }
    SetColliderEnabled(false);
    if (tra && tra->m_DeathEnemy_Tra) transform().SetParent(&tra->m_DeathEnemy_Tra->transform(), true);
    if (m_BloodUI_Obj) m_BloodUI_Obj->SetActive(false);
    EnterMoveState(EnemyMoveState::Death); // the collider is off already
    if (!isHasDeathAnim) {
        OnDespawn();
        return;
    }
    // The dying-enemies anchor is neither moved nor turned, so its space is the field's.
    glm::vec3 p = transform().localPosition();
    scene().GetSystem<EnemySinks>().Start(gameObject(), {p.x, deathHeight, p.z}, deathTime);
    StartSequence(IDespawnWhenDead());
}

void Enemy::OnDespawn() {
    // A despawned instance is a new enemy to every holder of an EnemyRef.
    ++spawnSerial_;
    if (auto* sinks = scene().FindSystem<EnemySinks>()) sinks->Stop(gameObject());
    // A dying enemy is there already; the position is set just below anyway.
    if (GameTra* tra = GameTra::instance; tra && tra->m_DeathEnemy_Tra && gameObject().parent() != tra->m_DeathEnemy_Tra)
        transform().SetParent(&tra->m_DeathEnemy_Tra->transform(), true);
    if (CreateEnemy::instance) transform().SetPosition(CreateEnemy::instance->startPos);
    if (ObjPool::instance) ObjPool::instance->OnDespawn(&gameObject());
    gameObject().SetActive(false);
}

} // namespace game
