// Shots on the real field: piercing bullets, shell flight, beam ticks, stale targets.
#include "BattleWorld.h"
#include "engine/physics/Physics.h"
#include "game/battle/Buttle.h"
#include "game/battle/Cannon.h"
#include "game/battle/Lottomr.h"
#include "game/battle/Lottomr_2.h"
#include "game/battle/Turret.h"

#include <gtest/gtest.h>

#include <vector>

using battle_test::BattleWorld;
using game::EnemyMoveState;

namespace {

// Builds shot data by hand so that a test picks its own numbers. Callers keep the result in a
// static, which outlives the world and its shots, so a shot may go on referring to it. The speed
// field is units per second for a shell, but the seconds between ticks for a beam.
game::ButtleData Shot(double atk, double speed, double life) {
    game::ButtleData d;
    d.id = 900;
    d.physicalATK = atk;
    d.speed = speed;
    d.lifeTime = life;
    return d;
}

TEST(Shots, APiercingBulletKillsTwoEnemiesAndHurtsTheThirdWithWhatIsLeft) {
    BattleWorld w;
    w.HoldLevelFlow();
    // The three stand in one line along the flight path with 30, 50 and 1000 health, so 100 damage
    // is used up in a known order.
    game::Enemy& a = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 30);
    game::Enemy& b = w.PlaceEnemy(1, {0.0f, 0.0f, 1.5f}, 50);
    game::Enemy& c = w.PlaceEnemy(1, {0.0f, 0.0f, 3.0f}, 1000);
    static const game::ButtleData data = Shot(100, 22, 5);
    engine::GameObject& bullet = w.SpawnShot(game::UI_Config::GetButtleData(1)->prefab);
    bullet.transform().SetPosition({0.0f, 0.5f, -3.0f});
    bullet.transform().LookAt({0.0f, 0.5f, 10.0f});
    // The push follows the bullet's own forward direction, so LookAt has to come first. Its size
    // repeats the speed of 22 in the data.
    bullet.GetComponent<engine::Rigidbody>()->AddForce(bullet.transform().forward() * 22.0f);
    bullet.GetComponent<game::Buttle>()->Init({0, 0.5f, 1}, data, 0);
    engine::Weak<engine::GameObject> alive(&bullet);
    w.Step(1.0f);
    EXPECT_EQ(a.moveState, EnemyMoveState::Death);
    EXPECT_EQ(b.moveState, EnemyMoveState::Death);
    EXPECT_NE(c.moveState, EnemyMoveState::Death);
    // 100 - 30 - 50 = 20 reaches the third (24 when that hit was critical).
    EXPECT_TRUE(c.GetHarm() == 20.0f || c.GetHarm() == 24.0f) << c.GetHarm();
    EXPECT_FALSE(alive.Get()) << "the bullet ends in the enemy it cannot kill";
    // Time for the impact, trail and muzzle effects to run out before the two parents are counted.
    w.Step(2.5f);
    EXPECT_EQ(game::GameTra::CountLive(w.tra().m_Bullet_Tra), 0) << "impacts and trails are gone";
    EXPECT_EQ(game::GameTra::CountLive(w.tra().m_Effect_Tra), 0) << "the muzzle flash is gone";
}

TEST(Shots, AShellHurtsWhatItsBlastTouchesAndNothingFurther) {
    BattleWorld w;
    w.HoldLevelFlow();
    game::Enemy& struck = w.PlaceEnemy(1, {0.0f, 0.0f, 5.0f}, 1e6f);
    // About 0.85 units from the landing point (0.8 sideways, 0.3 ahead), while the third enemy is
    // 2.5 away. The blast's reach has to lie between the two.
    game::Enemy& beside = w.PlaceEnemy(1, {0.8f, 0.0f, 5.3f}, 1e6f);
    game::Enemy& away = w.PlaceEnemy(1, {2.5f, 0.0f, 5.0f}, 1e6f);
    static const game::ButtleData data = Shot(50, 11, 10);
    engine::GameObject& shell = w.SpawnShot(game::UI_Config::GetButtleData(6)->prefab);
    shell.GetComponent<game::Cannon>()->Init({0.0f, 0.5f, -6.0f}, {0.0f, 0.0f, 5.0f}, data, 0);
    // The path is about 11 units at speed 11, so the shell lands after roughly 1 s and the rest of
    // the step leaves time for the blast.
    w.Step(2.0f);
    EXPECT_GE(struck.GetHarm(), 50.0f);
    EXPECT_GE(beside.GetHarm(), 50.0f);
    // A critical hit adds a fifth, which makes 50 into 60. A second blast on the same enemy would
    // give at least 100.
    EXPECT_LE(beside.GetHarm(), 60.0f) << "each enemy takes the blast once";
    EXPECT_EQ(away.GetHarm(), 0.0f);
}

// The parameter is the game speed, so the same flight is checked at normal and at double speed.
class ShellFlight : public testing::TestWithParam<int> {};

TEST_P(ShellFlight, LandsWhereTheTargetStoodAfterDistanceOverSpeed) {
    BattleWorld w;
    w.HoldLevelFlow();
    w.game().SetGameSpeed(static_cast<float>(GetParam()));
    static const game::ButtleData data = Shot(10, 5, 10);
    engine::GameObject& shell = w.SpawnShot(game::UI_Config::GetButtleData(6)->prefab);
    auto* cannon = shell.GetComponent<game::Cannon>();
    const glm::vec3 start{0.0f, 0.5f, -3.0f}, end{0.0f, 0.0f, 7.0f};
    cannon->Init(start, end, data, 0);
    const double t0 = w.scene.time().time;
    // Waiting for the Collider state stops the run at the landing, while the shell object is still
    // there for its position to be read.
    ASSERT_TRUE(w.StepUntil([&] { return cannon->cannonState == game::Cannon::CannonState::Collider; }, 5.0f));
    const double flight = w.scene.time().time - t0;
    const float planned = glm::length(start - end) / 5.0f; // 10 units at speed 5: 2 s
    // At game speed 2 the 2 s flight has to take about 1 s on the scene clock. The clock itself is
    // therefore not what the game speed scales; the shell is. The tolerance covers a few frames.
    EXPECT_NEAR(flight, planned / GetParam(), 0.06);
    glm::vec3 p = shell.transform().position();
    EXPECT_NEAR(p.x, end.x, 0.3f);
    EXPECT_NEAR(p.z, end.z, 0.3f);
}

// The generator names the cases x1 and x2; GoogleTest accepts only letters, digits and underscores
// in such names.
INSTANTIATE_TEST_SUITE_P(GameSpeed, ShellFlight, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& i) { return "x" + std::to_string(i.param); });

TEST(Shots, ALockedBeamHitsAtOnceThenEveryIntervalAndEndsWithItsTarget) {
    BattleWorld w;
    w.HoldLevelFlow();
    game::Enemy& target = w.PlaceEnemy(1, {0.0f, 0.0f, 3.0f}, 1e6f);
    engine::GameObject& muzzle = w.scene.CreateObject("Muzzle");
    muzzle.transform().SetPosition({0.0f, 0.5f, -3.0f});
    // The second number, 0.5, is the time between ticks here.
    static const game::ButtleData data = Shot(10, 0.5, 10);
    engine::GameObject& beam = w.SpawnShot(game::UI_Config::GetButtleData(11)->prefab);
    beam.GetComponent<game::Lottomr>()->Init(&muzzle, &target, data, 0);
    const double t0 = w.scene.time().time;
    std::vector<double> ticks;
    float harm = 0;
    // The condition always returns false, so the run lasts the full 1.6 s and the lambda serves as
    // a probe. It records a time whenever the target's total harm has changed.
    w.StepUntil(
        [&] {
            if (target.GetHarm() != harm) {
                harm = target.GetHarm();
                ticks.push_back(w.scene.time().time - t0);
            }
            return false;
        },
        1.6f);
    // Ticks at about 0, 0.5, 1.0 and 1.5 s fall inside the 1.6 s; the fifth would come at 2.0.
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_LT(ticks[0], 0.02) << "the first tick comes on the first frame";
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 0.5, 0.02);
    engine::Weak<engine::GameObject> alive(&beam);
    // Ten times the target's health, so it dies whatever the beam has already done to it.
    target.OnHarm(1e7f);
    w.Step(2 * BattleWorld::kDt);
    EXPECT_FALSE(alive.Get()) << "the beam ends when its target dies";
}

TEST(Shots, APiercingBeamHurtsACrowdThatComesAndGoesOncePerTickEach) {
    BattleWorld w;
    w.HoldLevelFlow();
    engine::GameObject& muzzle = w.scene.CreateObject("Muzzle");
    muzzle.transform().SetPosition({0.0f, 0.5f, -3.0f});
    // Forty enemies standing in the beam's line: more than the beam's first table holds.
    std::vector<game::Enemy*> crowd;
    // The spacing keeps the whole crowd within reach: the last one stands at -2 + 0.19 * 39 =
    // 5.41, while a beam of length 9 from -3 ends at 6.
    for (int i = 0; i < 40; ++i) crowd.push_back(&w.PlaceEnemy(1, {0.0f, 0.0f, -2.0f + 0.19f * static_cast<float>(i)}, 1e6f));
    static const game::ButtleData data = Shot(10, 0.5, 100);
    engine::GameObject& beam = w.SpawnShot(game::UI_Config::GetButtleData(16)->prefab);
    beam.transform().SetPosition({0.0f, 0.5f, -3.0f});
    auto* l = beam.GetComponent<game::Lottomr_2>();
    l->Init(&muzzle, crowd.front(), data, 7.0f, 0); // the target stays throughout
    w.Step(0.3f);
    ASSERT_EQ(l->enemyList.size(), 40u);
    for (game::Enemy* e : crowd) EXPECT_GT(e->GetHarm(), 0.0f) << "every enemy inside is hurt by the first tick";

    // Every other one leaves for the pool; the rest stay and keep being hurt, one tick each.
    std::vector<float> before;
    for (size_t i = 0; i < crowd.size(); ++i) {
        // Only odd indices leave, so the beam's target, index 0, is never despawned.
        if (i % 2 == 1) crowd[i]->OnDespawn();
        // Read after the despawn, so that any change the despawn itself makes to the harm is
        // already in the baseline.
        before.push_back(crowd[i]->GetHarm());
    }
    EXPECT_EQ(l->enemyList.size(), 20u);
    // One full tick interval, so a tick falls inside the step wherever the previous one came.
    w.Step(0.5f);
    for (size_t i = 0; i < crowd.size(); ++i) {
        // The braceless if and else around the macros pair up correctly because GoogleTest guards
        // its macros against a dangling else.
        if (i % 2 == 1)
            EXPECT_EQ(crowd[i]->GetHarm(), before[i]) << "enemy " << i << " left the beam";
        else
            EXPECT_GT(crowd[i]->GetHarm(), before[i]) << "enemy " << i << " is still inside";
    }

    // The same instances come back as new enemies inside the beam and join it once each.
    for (size_t i = 1; i < crowd.size(); i += 2) {
        // The pool may hand the instances out in a different order, but together they are the same
        // objects. The pointers in crowd therefore still cover all forty enemies in the last
        // check.
        game::Enemy& again = w.PlaceEnemy(1, {0.0f, 0.0f, -2.0f + 0.19f * static_cast<float>(i)}, 1e6f);
        EXPECT_EQ(again.GetHarm(), 0.0f);
    }
    w.Step(0.3f);
    // Exactly forty: a returning enemy that was listed twice would push the count higher.
    EXPECT_EQ(l->enemyList.size(), 40u);
    for (game::Enemy* e : crowd) EXPECT_GT(e->GetHarm(), 0.0f);
}

TEST(Shots, APiercingBeamHurtsOnlyEnemiesThatStillStandInIt) {
    BattleWorld w;
    w.HoldLevelFlow();
    game::Enemy& near = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 1e6f);
    game::Enemy& far = w.PlaceEnemy(1, {0.0f, 0.0f, 2.0f}, 1e6f);
    engine::GameObject& muzzle = w.scene.CreateObject("Muzzle");
    muzzle.transform().SetPosition({0.0f, 0.5f, -3.0f});
    static const game::ButtleData data = Shot(10, 0.5, 10);
    engine::GameObject& beam = w.SpawnShot(game::UI_Config::GetButtleData(16)->prefab);
    beam.transform().SetPosition({0.0f, 0.5f, -3.0f});
    auto* l = beam.GetComponent<game::Lottomr_2>();
    // The far enemy is the target, so harm to the near one shows that the beam pierces. It also
    // lets the near one leave without ending the beam.
    l->Init(&muzzle, &far, data, 7.0f, 0);
    EXPECT_FLOAT_EQ(l->distance, 9.0f) << "range 7 plus the offset 2";
    w.Step(0.3f);
    EXPECT_GT(near.GetHarm(), 0.0f);
    EXPECT_GT(far.GetHarm(), 0.0f);
    // The near enemy goes back to the pool and is sent in again elsewhere as a new enemy.
    ASSERT_EQ(l->enemyList.size(), 2u);
    near.OnDespawn();
    EXPECT_EQ(l->enemyList.size(), 1u) << "a despawned enemy leaves the beam at once";
    // The instance is taken from the pool by hand, rather than through PlaceEnemy, so that the
    // test can prove it is the same object. It has to be despawned first to be available.
    engine::GameObject* again = w.pool().GetPoolObj(near.gameObject().name());
    ASSERT_EQ(again, &near.gameObject()) << "the pool hands the same instance out again";
    again->transform().SetParent(&w.tra().m_Enemy_Tra->transform(), true);
    near.Init(1, {2.4f, 0.0f, 5.0f});
    // Set after Init, so that Init cannot overwrite it. The enemy then stays 2.4 units to the side
    // of the beam's line instead of walking.
    near.moveSpeed = 0;
    const float farBefore = far.GetHarm();
    // Two tick intervals, enough to hurt the far enemy again and to show up a stale entry for the
    // near one.
    w.Step(1.0f);
    EXPECT_EQ(near.GetHarm(), 0.0f) << "the new enemy outside the beam is not hurt";
    EXPECT_GT(far.GetHarm(), farBefore);
}

// A level-1 turret on slot 2 of a battle whose level flow is held.
engine::GameObject& TurretOnSlot2(BattleWorld& w) {
    w.HoldLevelFlow();
    w.game().OnInit_TurretPosList();
    w.slot(2).IsCreateTurret(1);
    return *w.slot(2).GetTurretObj();
}

TEST(Shots, ATurretDropsATargetThatWasDespawnedAndReused) {
    BattleWorld w;
    auto* turret = TurretOnSlot2(w).GetComponent<game::Turret>();
    // The huge health keeps the turret's shots from killing the enemy before the test despawns it.
    game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, -1.0f}, 1e9f);
    ASSERT_TRUE(w.StepUntil([&] { return turret->enemyObj.Get() == &e; }, 2.0f));
    e.OnDespawn();
    ASSERT_EQ(w.pool().GetPoolObj(e.gameObject().name()), &e.gameObject());
    e.Init(1, {2.4f, 0.0f, 5.0f});
    // The object is alive at the same address, so comparing plain pointers would still match the
    // old target. No frame runs after the reuse, so it is the handle itself that must read as
    // empty, not the turret's next search that clears it.
    EXPECT_EQ(turret->enemyObj.Get(), nullptr) << "the old target reads as gone";
}

TEST(Shots, AnIdleTurretsGunFacesForwardAfterAnyTurnOrMoveOfItOrItsTurret) {
    BattleWorld w;
    engine::GameObject& root = TurretOnSlot2(w);
    auto* turret = root.GetComponent<game::Turret>();
    ASSERT_NE(turret->m_Gun_Obj, nullptr);
    engine::Transform& gun = turret->m_Gun_Obj->transform();
    // Without a target the gun looks at the point one unit ahead of the turret's foot.
    auto facesForward = [&] {
        // The point lies along the world's z axis, not the turret's own forward. When the turret
        // is turned by 90 degrees, the gun has to turn against it to keep its aim.
        const glm::vec3 to = glm::normalize(root.transform().position() + glm::vec3(0, 0, 1) - gun.position());
        // A dot product above 0.99999 allows an error of about a quarter of a degree.
        return glm::dot(gun.forward(), to) > 0.99999f;
    };
    w.Frame(2);
    EXPECT_TRUE(facesForward()) << "no enemy: the gun faces the field's forward";
    // Each change the gun's turn depends on is seen on the next frame.
    const struct {
        const char* what;
        void (*change)(engine::Transform& root, engine::Transform& gun);
    } changes[] = {
        {"the gun turned by hand", [](engine::Transform&, engine::Transform& g) { g.SetLocalEulerAngles({0, 70, 0}); }},
        {"the turret turned", [](engine::Transform& r, engine::Transform&) { r.SetLocalEulerAngles({0, 90, 0}); }},
        {"the turret moved", [](engine::Transform& r, engine::Transform&) { r.SetPosition(r.position() + glm::vec3(1, 0, 2)); }},
        {"the turret scaled", [](engine::Transform& r, engine::Transform&) { r.SetLocalScale(glm::vec3(1.3f)); }},
        {"the turret turned back", [](engine::Transform& r, engine::Transform&) { r.SetLocalEulerAngles({0, 0, 0}); }},
    };
    for (const auto& c : changes) {
        c.change(root.transform(), gun);
        w.Frame();
        EXPECT_TRUE(facesForward()) << c.what;
        // Nothing changes before this second frame, so it shows that the corrected aim also holds
        // when there is nothing new to react to.
        w.Frame();
        EXPECT_TRUE(facesForward()) << c.what << ", a frame later";
    }
}

TEST(Shots, ASearchingTurretGrowsTheSearchSphereOfTheObjectItHoldsNow) {
    BattleWorld w;
    engine::GameObject& root = TurretOnSlot2(w);
    auto* turret = root.GetComponent<game::Turret>();
    engine::GameObject* first = turret->m_Collider_Obj;
    ASSERT_NE(first, nullptr);
    w.Frame(3);
    auto* firstSphere = first->GetComponent<engine::SphereCollider>();
    EXPECT_TRUE(firstSphere->enabled()) << "no enemy: the turret searches";
    const float grown = first->transform().localScale().x;
    EXPECT_GT(grown, 1.0f);
    // Another search object: it is the one switched on and grown from now on.
    engine::GameObject& second = w.scene.CreateObject("Search2", &root);
    auto& secondSphere = second.AddComponent<engine::SphereCollider>(0.5f);
    secondSphere.isTrigger = true;
    // Switched off at the start, so that finding it enabled later proves the turret did it.
    secondSphere.SetEnabled(false);
    // Only the field is swapped and the turret is not told, so it has to look up the collider
    // through the field again instead of keeping the first one.
    turret->m_Collider_Obj = &second;
    w.Frame(2);
    EXPECT_TRUE(secondSphere.enabled());
    EXPECT_GT(second.transform().localScale().x, 1.0f);
    // Exact equality is right here: no frame ran between reading this scale and the swap, so even
    // one more growth step on the old object would show.
    EXPECT_EQ(first->transform().localScale().x, grown) << "the old one is left as it was";
}

} // namespace
