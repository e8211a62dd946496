/*
 * Runs a turret as a small state machine driven by Update. Init builds one LaunchData and one
 * projectile slot per launch point, sharing the same index, and must come before OnAttack_Start.
 * Without a living target Update grows the search sphere until OnSearchContact stores an enemy;
 * with one it advances the attack cooldown, then the delay of each launch point. Launch takes the
 * shot from ObjPool and hands it to the component for the attack type, and OnEndLaunch picks the
 * next point or returns to the cooldown.
 */
#include "game/battle/Turret.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/Buttle.h"
#include "game/battle/Cannon.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/Lottomr.h"
#include "game/battle/Lottomr_2.h"
#include "game/battle/ObjPool.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace game {

namespace {
// Battle time runs at normal speed when there is no Game.
float Speed() { return Game::instance ? Game::instance->GameSpeed : 1.0f; }
} // namespace

// Looks one level up at most: a collider nested deeper below its Enemy yields nullptr.
Enemy* Turret::EnemyOf(engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (Enemy* e = obj->GetComponent<Enemy>()) return e;
    return obj->parent() ? obj->parent()->GetComponent<Enemy>() : nullptr;
}

float Turret::GetShotAttack(const ButtleData& data, int turretType) {
    float a = static_cast<float>(data.physicalATK);
    float base = turretType == 1 ? UI_Config::GetFestivalTurretAttack(a) : a;
    int k = UserData::GetTurretAttackLevel();
    // Upgrade level 1 leaves the damage unchanged, and level 3 adds twice upgrade_TurretAttack as
    // a fraction of the base.
    return base * (1.0f + StaticData::upgrade_TurretAttack * static_cast<float>(k - 1));
}

void Turret::SetSearch(bool on, float scale) {
    if (!m_Collider_Obj) return;
    // The cached collider is looked up again when m_Collider_Obj is a different object, judged by
    // handle and not by address.
    if (!searchCollider_ || !(searchOf_ == m_Collider_Obj->handle())) {
        searchCollider_ = m_Collider_Obj->GetComponent<engine::Collider>();
        searchOf_ = m_Collider_Obj->handle();
    }
    if (searchCollider_) searchCollider_->SetEnabled(on);
    m_Collider_Obj->transform().SetLocalScale(glm::vec3(scale));
}

void Turret::Init(const TurretData& _data, int _level) {
    turretID = _data.id;
    attackScope = static_cast<float>(_data.attackScope);
    attackState = AttackState::NoAttack;
    // An unknown type is still given a usable value: 9 becomes 7 and -1 becomes 0, with the error
    // logged below.
    attackType = static_cast<AttackType>(std::clamp(_data.type, 0, 7));
    if (_data.type < 0 || _data.type > 7)
        engine::Log::Error(StaticData::TurretUrl, ": turret ", _data.id, " field type ", _data.type,
                           " is no attack type (0-7)");
    attackTime = 0;
    launchTime = 0;
    colliderScale = 1;
    SetSearch(false, 1);
    enemyObj = EnemyRef();

    int points = m_Launch_Tra ? static_cast<int>(m_Launch_Tra->children().size()) : 0;
    // One slot per launch point, at the same index as in LaunchData_List; Launch relies on the two
    // matching. Handles from an earlier Init are dropped without ending their shots.
    projectiles.assign(static_cast<size_t>(points), {});
    attackInterval = static_cast<float>(_data.attackInterval);

    auto bullets = GameTools::SplitInts(_data.bulletList);
    auto intervals = GameTools::SplitNumbers(_data.launchInterval);
    if (static_cast<int>(bullets.size()) < points || static_cast<int>(intervals.size()) < points)
        engine::Log::Error(StaticData::TurretUrl, ": turret ", _data.id, " lists ", bullets.size(), " shots and ",
                           intervals.size(), " launch intervals for ", points,
                           " launch points; the extra points stay silent");
    LaunchData_List.clear();
    for (int k = 0; k < points; ++k) {
        LaunchData d;
        d.launchTra = engine::Weak<engine::GameObject>(m_Launch_Tra->children()[static_cast<size_t>(k)]);
        // A missing interval counts as 0, so that point would fire in the same frame as the one
        // before it.
        d.launchInterval = static_cast<float>(intervals.At(static_cast<size_t>(k), 0.0));
        if (k < static_cast<int>(bullets.size())) {
            d.buttleID = bullets.values[static_cast<size_t>(k)];
            d.buttleData = UI_Config::GetButtleData(d.buttleID);
            if (!d.buttleData) {
                engine::Log::Error(StaticData::TurretUrl, ": turret ", _data.id, " field bulletList names shot ",
                                   d.buttleID, ", which ", StaticData::BulletUrl, " does not have");
            } else {
                // A prefab that fails to load silences only this point: clearing buttleData makes
                // Launch skip it, and the rest of the turret still works.
                try {
                    d.launchObj = &UI_Config::LoadObj(d.buttleData->prefab);
                    if (ObjPool::instance) ObjPool::instance->OnAddPool(*d.launchObj);
                } catch (const std::exception& e) {
                    engine::Log::Error(StaticData::BulletUrl, ": shot ", d.buttleID, " field prefab: ", e.what());
                    d.buttleData = nullptr;
                }
            }
        }
        // Silent points are added too, so that the index keeps matching the child order and
        // projectiles.
        LaunchData_List.push_back(d);
    }
    OnShowLevel_True(_level);
}

void Turret::OnAttack_Start() { attackState = AttackState::AttackCooling; }
// The target and both timers are left as they are.
void Turret::OnAttack_End() {
    attackState = AttackState::NoAttack;
    SetSearch(false, colliderScale);
}

void Turret::RefreshLabel(bool shown) {
    if (!m_Level_Label) return;
    m_Level_Label->SetActive(shown);
}

void Turret::OnShowLevel_True(int _level) {
    level = _level;
    // With a maxLevel of 10, for example, level 10 is a regular turret and level 11 a festival
    // one, whose label shows the saved compound level instead of _level.
    turretType = _level > UI_Config::compoundLevelConfig.maxLevel ? 1 : 0;
    levelText = std::to_string(turretType == 1 ? UserData::GetTurretCompoundLevel() : _level);
    RefreshLabel(true);
}

void Turret::OnShowLevel_False(int _level) {
    level = _level;
    levelText = std::to_string(_level);
    RefreshLabel(false);
}

void Turret::FixedUpdate() {
    if (turretType != 1) return;
    levelText = std::to_string(UserData::GetTurretCompoundLevel());
}

void Turret::OnSearchContact(engine::Collider& other) {
    if (attackState == AttackState::NoAttack) return;
    engine::GameObject& obj = other.gameObject();
    if (obj.layer() != BattleLayers::Enemy()) return;
    Enemy* e = EnemyOf(&obj);
    if (!e || e->moveState == EnemyMoveState::Death) return;
    enemyObj = EnemyRef(e);
    // Back to the starting size, so the next search grows outward again and meets near enemies
    // first.
    colliderScale = 1;
    SetSearch(false, 1);
}

void Turret::Update() {
    if (attackState == AttackState::NoAttack) return;
    Enemy* target = enemyObj.Get();
    if (m_Gun_Obj) {
        if (target) {
            glm::vec3 t = target->transform().position();
            // Height is dropped from the target point: the gun looks at the ground below the
            // enemy. Having turned away from forward, it must be aimed afresh when idle, hence the
            // cleared flag.
            m_Gun_Obj->transform().LookAt({t.x, 0.0f, t.z});
            idleAimed_ = false;
        } else {
            AimForward();
        }
    }
    if (attackState == AttackState::Launching) return;
    float dt = engine::Time::deltaTime() * Speed();
    if (EnemyRef::Alive(target)) { // aiming the gun does not change the target's state
        // The first point waits out its own delay too. With attackInterval 2 and delays 0.5, 0 and
        // 1, points 0 and 1 fire together about 2.5 s after the cooldown began, point 2 a second
        // later, and then the cooldown restarts.
        if (attackState == AttackState::LaunchCooling) {
            launchTime += dt;
            if (curLaunch < static_cast<int>(LaunchData_List.size()) &&
                launchTime >= LaunchData_List[static_cast<size_t>(curLaunch)].launchInterval) {
                // Lasts only for this call, since both exits of OnEndLaunch set another state.
                attackState = AttackState::Launching;
                launchTime = 0;
                Launch(curLaunch);
                OnEndLaunch();
            }
        } else if (attackState == AttackState::AttackCooling) {
            attackTime += dt;
            if (attackTime >= attackInterval && !LaunchData_List.empty()) {
                curLaunch = 0;
                attackTime = 0;
                attackState = AttackState::LaunchCooling;
            }
        }
        return;
    }
    // Neither timer advances on this path, so a volley that lost its target goes on from curLaunch
    // once another enemy is found.
    enemyObj = EnemyRef();
    // An attackScope of 7 gives a maximum scale of 14, reached from 1 in about 0.13 s at a growth
    // of 100 per second; the min keeps a long frame from overshooting.
    float maxScale = 2 * attackScope;
    if (colliderScale >= maxScale) return;
    colliderScale = std::min(colliderScale + colliderScaleSpeed * dt, maxScale);
    SetSearch(true, colliderScale);
}

// Needs m_Gun_Obj to be set; Update checks it before calling.
void Turret::AimForward() {
    engine::Transform& gun = m_Gun_Obj->transform();
    const glm::vec3 point = transform().position() + glm::vec3(0, 0, 1);
    const engine::Transform* up = gun.parent();
    IdleAim now;
    now.point = point;
    now.gunAt = gun.position();
    now.parentTurn = up ? up->rotation() : glm::quat(1, 0, 0, 0);
    now.parentScale = up ? up->lossyScale() : glm::vec3(1.0f);
    now.gunTurn = gun.localRotation();
    // The same inputs give the same turn, bit for bit: compared as bits, so a -0 or a NaN is a change.
    if (idleAimed_ && std::memcmp(&now, &idleAim_, sizeof now) == 0) return;
    gun.LookAt(point);
    // Read again after the turn, because the next call compares the gun's rotation with what this
    // turn left. If anything else rotates the gun, the bits differ and it is aimed again.
    now.gunTurn = gun.localRotation();
    idleAim_ = now;
    idleAimed_ = true;
}

void Turret::OnEndLaunch() {
    // Points whose delay is 0 or less fire in the same frame; a loop instead of recursion.
    for (;;) {
        ++curLaunch;
        if (curLaunch >= static_cast<int>(LaunchData_List.size())) {
            attackTime = 0;
            attackState = AttackState::AttackCooling;
            return;
        }
        // When the target died during the volley, the remaining points wait in LaunchCooling
        // instead of being used up without firing.
        if (LaunchData_List[static_cast<size_t>(curLaunch)].launchInterval > 0 || !enemyObj.GetAlive()) {
            attackState = AttackState::LaunchCooling;
            return;
        }
        Launch(curLaunch);
    }
}

// Returning without a shot does not stall the volley, as OnEndLaunch moves on to the next point
// either way.
void Turret::Launch(int k) {
    LaunchData& d = LaunchData_List[static_cast<size_t>(k)];
    Enemy* target = enemyObj.GetAlive();
    engine::GameObject* point = d.launchTra.Get();
    if (!target || !d.buttleData || !d.launchObj || !point || !ObjPool::instance) return;
    glm::vec3 p = point->transform().position();
    glm::vec3 t = target->transform().position();
    glm::vec3 aim{t.x, 0.5f, t.z};
    auto& slot = projectiles[static_cast<size_t>(k)];
    bool beam = attackType != AttackType::Bullet && attackType != AttackType::Cannon;
    // Checked before asking the pool, so no instance is taken out for a beam that is not needed.
    if (beam && slot.Get()) return; // the beam of this point still stands

    // The shots anchor stands at the origin unturned: the shot is spawned straight under it.
    GameTra* tra = GameTra::instance;
    engine::GameObject* shot = ObjPool::instance->GetPoolObj(*d.launchObj, tra ? tra->m_Bullet_Tra : nullptr);
    if (!shot) return;
    slot = engine::Weak<engine::GameObject>(shot);

    switch (attackType) {
    case AttackType::Bullet: {
        shot->transform().SetPosition(p);
        shot->transform().LookAt(aim);
        // The force follows the shot's forward axis, so LookAt has to come first.
        if (auto* body = shot->GetComponent<engine::Rigidbody>())
            body->AddForce(shot->transform().forward() * static_cast<float>(d.buttleData->speed));
        // Measured from the turret's centre, not from the launch point. A target 3 to the side and
        // 4 ahead gives (3, 0.5, 4), about (0.60, 0.10, 0.80) once normalized; the fixed 0.5 keeps
        // the length above zero.
        glm::vec3 n{t.x - transform().position().x, 0.5f, t.z - transform().position().z};
        float len = glm::length(n);
        n = len > 0.00001f ? n / len : glm::vec3(0.0f);
        if (auto* b = shot->GetComponent<Buttle>()) b->Init(n, *d.buttleData, turretType);
        break;
    }
    case AttackType::Cannon: {
        // The shell starts at height 0.5 whatever the launch point's height, and its destination
        // lies on the ground at height 0.
        glm::vec3 start{p.x, 0.5f, p.z};
        shot->transform().SetPosition(start);
        if (m_Gun_Obj) shot->transform().SetEulerAngles(m_Gun_Obj->transform().eulerAngles());
        if (auto* c = shot->GetComponent<Cannon>()) c->Init(start, {t.x, 0.0f, t.z}, *d.buttleData, turretType);
        break;
    }
    case AttackType::Lottomr: {
        shot->transform().SetPosition({p.x, 0.5f, p.z});
        shot->transform().LookAt(aim);
        if (auto* l = shot->GetComponent<Lottomr>()) l->Init(point, target, *d.buttleData, turretType);
        break;
    }
    default: {
        // The piercing beam and all four fission kinds; fission shots always use the regular formula.
        int type = attackType == AttackType::Lottomr_2 ? turretType : 0;
        shot->transform().SetPosition({p.x, 0.5f, p.z});
        shot->transform().LookAt(aim);
        if (auto* l = shot->GetComponent<Lottomr_2>()) l->Init(point, target, *d.buttleData, attackScope, type);
        break;
    }
    }
}

// Acts on Lottomr and Lottomr_2 turrets only; the shots of other types are left alone.
void Turret::OnDestroyProjectile() {
    for (auto& w : projectiles) {
        engine::GameObject* obj = w.Get();
        if (!obj) continue;
        if (attackType == AttackType::Lottomr) {
            if (auto* l = obj->GetComponent<Lottomr>()) l->OnDestroyLottomr();
        } else if (attackType == AttackType::Lottomr_2) {
            if (auto* l = obj->GetComponent<Lottomr_2>()) l->OnDestroyLottomr();
        }
    }
}

void Turret::OnDestroyTurret() {
    // Beams are ended first, while the turret object still exists.
    OnDestroyProjectile();
    if (!gameObject().isDestroyed()) scene().Destroy(&gameObject());
}

} // namespace game
