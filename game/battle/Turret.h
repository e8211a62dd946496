// A turret model: grows a search sphere until an enemy touches it, turns its gun to it and fires volleys
// of bullets, shells or beams from its launch points.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resources/Resources.h"
#include "game/battle/Enemy.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace game {

struct ButtleData;
struct TurretData;

/// One launch point of a turret.
struct LaunchData {
    engine::Weak<engine::GameObject> launchTra;    ///< the launch point (a child of the model)
    float launchInterval = 0;                      ///< seconds waited before this point fires
    const engine::Template* launchObj = nullptr;   ///< the shot's template; nullptr keeps the point silent
    int buttleID = 0; ///< the shot record's id (ButtleData.id)
    const ButtleData* buttleData = nullptr;        ///< nullptr keeps the point silent
};

class Turret : public engine::Behaviour {
public:
    enum class AttackType {
        Bullet = 0,
        Cannon = 1,
        Lottomr = 2,
        Lottomr_2 = 3,
        FissionBullet = 4,
        FissionCannon = 5,
        FissionLottomr = 6,
        FissionLottomr_2 = 7
    };
    /// Not fighting; waiting out the attack interval; waiting out the next launch point's delay; firing.
    enum class AttackState { NoAttack = 0, AttackCooling = 1, LaunchCooling = 2, Launching = 3 };

    // Template parts.
    engine::GameObject* m_Level_Label = nullptr;  ///< level label object; may be absent
    engine::GameObject* m_Gun_Obj = nullptr;      ///< turns toward the target
    engine::GameObject* m_Collider_Obj = nullptr; ///< the search sphere (trigger), scaled while searching
    engine::GameObject* m_Launch_Tra = nullptr;   ///< its children are the launch points, in order

    int level = 0; ///< turret level
    std::string levelText;  ///< what the label shows (the scene's label draws this text)
    AttackType attackType = AttackType::Bullet; ///< from the record's type
    float attackScope = 7;    ///< range, world units
    float attackInterval = 0; ///< seconds between volleys
    float attackTime = 0;     ///< cooldown timer, battle seconds
    float colliderScale = 1;  ///< search sphere scale; it reaches attackScope at 2 x attackScope
    float colliderScaleSpeed = 100; ///< growth of the search sphere per second
    int turretID = 0; ///< TurretData.id
    int turretType = 0; ///< 1 above the merge table's highest level (festival award turret)
    std::vector<LaunchData> LaunchData_List; ///< one per launch point, in child order
    float launchTime = 0;                     ///< launch-delay timer, battle seconds
    int curLaunch = 0;                        ///< next launch point of the volley
    EnemyRef enemyObj; ///< the target (reads as none once it is despawned or destroyed)
    AttackState attackState = AttackState::NoAttack; ///< NoAttack neither turns, searches nor fires
    std::vector<engine::Weak<engine::GameObject>> projectiles; ///< last shot of each launch point

    /// Prepares the turret from its record (launch points, shot templates registered with the pool).
    void Init(const TurretData& _data, int _level);
    /// Starts searching and attacking (AttackCooling).
    void OnAttack_Start();
    /// Stops (NoAttack); the search sphere is switched off.
    void OnAttack_End();
    /// Level and label; the festival turret's label shows the saved highest normal-mode level.
    void OnShowLevel_True(int _level);
    /// Level set, label hidden (panel previews).
    void OnShowLevel_False(int _level);
    /// Ends the standing beams of a beam turret.
    void OnDestroyProjectile();
    /// OnDestroyProjectile, then destroys the turret object.
    void OnDestroyTurret();
    /// Contact of the search sphere (its object's contacts reach the turret through the turret's body).
    void OnSearchContact(engine::Collider& other);
    void OnTriggerEnter(engine::Collider& other) override { OnSearchContact(other); }
    /// Damage of a shot: physicalATK (or the festival formula for turret type 1) times the attack upgrade.
    static float GetShotAttack(const ButtleData& data, int turretType);
    /// The Enemy of a collider's object, or of its parent.
    static Enemy* EnemyOf(engine::GameObject* obj);

    /// Aim, then search or advance the cooldown and launch delays (battle time).
    void Update() override;
    /// The festival turret's label follows the saved highest normal-mode level.
    void FixedUpdate() override;

private:
    /// Turns the gun to face the field's forward. Without a target this runs every frame with the same
    /// inputs: the turn is skipped while the gun, its place and its parent's are as the last turn left them.
    void AimForward();
    void SetSearch(bool on, float scale);
    void Launch(int k);
    void OnEndLaunch();
    void RefreshLabel(bool shown);

    /// What the gun's last forward turn saw and left (valid while idleAimed_).
    struct IdleAim {
        glm::vec3 point{0.0f}, gunAt{0.0f}, parentScale{1.0f};
        glm::quat parentTurn{1, 0, 0, 0}, gunTurn{1, 0, 0, 0};
    } idleAim_;
    static_assert(sizeof(IdleAim) == 17 * sizeof(float), "compared as bits: no padding");
    bool idleAimed_ = false;
    /// The search sphere's collider, found once for the object in m_Collider_Obj (components stay as
    /// long as their object): a searching turret switches and scales it every frame.
    engine::Collider* searchCollider_ = nullptr;
    engine::ObjectHandle searchOf_; ///< that object's handle: a new object at the same address is another
};

} // namespace game
