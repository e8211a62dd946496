// An enemy instance: walks to the wall, takes hits, shows its health, dies and goes back to the pool.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Collider;
class GameObject;
struct Template;
}

namespace game {

class Enemy;

/// Which collider kind the template carries (the one switched with the state).
enum class EnemyCollider { BoxCollider = 0, SphereCollider = 1, CapsuleCollider = 2, MeshCollider = 3 };

enum class EnemyMoveState { Idle = 0, Move = 1, Rotate = 2, Death = 3 };

/// A reference to one spawn of a pooled enemy: it reads as none once the instance is destroyed or
/// despawned, so a turret or beam holding it never acts on the next enemy the pool makes of it.
struct EnemyRef {
    engine::Weak<Enemy> enemy; ///< the pooled instance
    uint32_t spawn = 0; ///< which spawn of that instance (Enemy::spawnSerial at the time)
    EnemyRef() = default;
    explicit EnemyRef(Enemy* e);
    /// The enemy while this spawn lives (despawn ends it), else nullptr.
    Enemy* Get() const;
    /// The enemy while this spawn lives, is active and is not dying.
    Enemy* GetAlive() const;
    /// GetAlive for an enemy already got from Get(): e itself when it is active and not dying.
    static Enemy* Alive(Enemy* e);
    bool operator==(const EnemyRef& o) const { return enemy == o.enemy && spawn == o.spawn; }
};

// Aligned to a cache line: the component's header and the walk's fields then take exactly one line.
class alignas(64) Enemy : public engine::Behaviour {
public:
    // What the frame update of every enemy reads comes first: with the component's header it fills
    // the first cache line exactly, the one the frame's walk has already read.
    EnemyMoveState moveState = EnemyMoveState::Idle; ///< Move walks; Death ignores hits
    float moveSpeed = 0; ///< world units per second

private:
    glm::quat forwardOf_{0.0f, 0.0f, 0.0f, 0.0f}; ///< the local rotation forward_ was taken from
    glm::vec3 forward_{0.0f, 0.0f, 1.0f};         ///< local forward axis of that rotation

public:
    float deathTime = 1; ///< template value: seconds of the death movement

    // Template values.
    EnemyCollider enemyCollider = EnemyCollider::SphereCollider; ///< the collider kind switched off while dying
    float height = 0.5f;        ///< added to the spawn height
    bool isHasDeathAnim = true; ///< sinks (or rises) before it is despawned
    float deathHeight = 0.5f;   ///< y the death movement goes to
    engine::GameObject* m_BloodUI_Obj = nullptr; ///< the health bar object (UI_Blood)

    int enemyID = 0;   ///< kind id (EnemyData.id)
    int enemyType = 0; ///< 1 = boss
    float blood = 0;   ///< full health
    float armor = 0;   ///< copied from the record; no effect
    float magicRes = 0; ///< copied from the record; no effect
    float curBlood = 0; ///< remaining health; 0 once dead
    /// Written to the animation controller: 1 walking, 5 dying, 0 otherwise.
    int animState = 0;
    float animSpeed = 1; ///< animation speed, always 1

    /// Prepares a freshly spawned instance of kind _enemyID at _pos (its height is added).
    void Init(int _enemyID, const glm::vec3& _pos);
    /// One hit of _harm damage; critical hits are decided here. Ignored while dying.
    void OnHarm(float _harm);
    /// Back to the pool: under the dying-enemies anchor at the spawn point, inactive.
    void OnDespawn();
    /// State, collider (off only in Death) and animation state.
    void SetMoveState(EnemyMoveState _state);
    /// Damage taken since the spawn.
    float GetHarm() const { return harm_; }
    /// Gold of one drop of this enemy (the gold formula of its full health).
    uint64_t GetDropGold() const;
    /// Counts spawns and despawns; an EnemyRef holds the value it saw.
    uint32_t spawnSerial() const { return spawnSerial_; }

    /// Walks in battle time and ends the level at the wall line. A dying enemy's frame update is
    /// paused: a sequence despawns it deathTime + 1 real seconds after its death.
    void Update() override;

private:
    void OnEnemyState_Die();
    /// The critical-hit mark over the enemy for half a second.
    void ShowCritEffect(const engine::Template& effect);
    engine::Sequence IDespawnWhenDead();
    void SetColliderEnabled(bool on);
    /// SetMoveState without switching the collider.
    void EnterMoveState(EnemyMoveState _state);

    float harm_ = 0;
    uint32_t spawnSerial_ = 1;
    // The collider switched with the state, found once: components stay as long as their object.
    engine::Collider* collider_ = nullptr;
    EnemyCollider colliderOf_ = EnemyCollider::SphereCollider; ///< the kind collider_ was found for
};

} // namespace game
