// Enemies: damage and death, critical hits, gold drops, the health bars; the pool and the spinner.
#include "BattleWorld.h"
#include "content/Field.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "game/battle/EnemySinks.h"
#include "game/battle/Rotate.h"
#include "game/battle/Turret.h"
#include "game/battle/UI_Blood.h"
#include "game/rewards/GameGlod_Anim.h"
#include "game/data/StaticData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using battle_test::BattleWorld;
using game::EnemyMoveState;

namespace {

// Plays out hits, deaths, coin drops, pooling and the wall line on the real battle field, with
// enemies placed by hand instead of by a running level. A typical test places an enemy, strikes it
// through OnHarm, steps the simulated clock and then looks at the enemy, the coins, the physics
// world or the pool. Enemies move between the live anchor, the death anchor and the pool, so one
// instance may return as the next enemy placed. The random generator, the time scale and the
// configuration tables are shared, so tests that need a certain draw seed it, and changed values
// are put back.
class Enemies : public testing::Test {
protected:
    // Without this the level would start by itself about 1.5 s into a test, and its own enemies
    // and coins would mix with those being counted.
    void SetUp() override { w.HoldLevelFlow(); }
    // Counts the coins still in play. One returned to the pool is inactive and left out, so zero
    // means that all of them have been collected.
    int Coins() const {
        int n = 0;
        for (engine::GameObject* c : w.tra().m_Other_Tra->children())
            if (!c->isDestroyed() && c->activeSelf() && c->name() == "GoldDrop") ++n;
        return n;
    }
    BattleWorld w;
};

TEST_F(Enemies, AKillIsAHitThatLeavesLessThanOneHealth) {
    struct Case {
        float hit;
        bool dies;
    };
    // The hit is divided by the critical factor when the seeded draw is critical, so it lands exactly.
    for (Case c : {Case{99.5f, true}, Case{99.0f, false}}) {
        engine::Random::Shared().Seed(7); // no critical hit on this draw
        game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 100);
        float crit = engine::Random::Shared().Range(0, 10000) < game::StaticData::startCritRate ? 1.2f : 1.0f;
        // The look-ahead above used up a draw. Seeding again puts the generator back at its start,
        // so the hit sees the first value of the same sequence.
        engine::Random::Shared().Seed(7);
        e.OnHarm(c.hit / crit);
        // From 100 health, a hit of 99.5 leaves 0.5 and kills, while 99 leaves exactly 1 and does
        // not.
        EXPECT_EQ(e.moveState == EnemyMoveState::Death, c.dies) << c.hit;
        if (c.dies) {
            EXPECT_EQ(e.gameObject().parent(), w.tra().m_DeathEnemy_Tra) << "it no longer counts as alive";
        } else {
            EXPECT_NEAR(e.curBlood, 1.0f, 1e-3f);
        }
    }
}

TEST_F(Enemies, CriticalHitsComeAtTheBaseRateAndAlwaysUnderDoubleDamage) {
    int crits = 0;
    const int hits = 4000;
    // The huge health keeps one enemy alive through all 4000 hits.
    game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 1e9f);
    for (int i = 0; i < hits; ++i) {
        // GetHarm accumulates, so the difference across one call is the damage of that hit: 10 for
        // a normal one and 12 for a critical one. The limit of 10.5 separates the two despite
        // rounding.
        float before = e.GetHarm();
        e.OnHarm(10);
        if (e.GetHarm() - before > 10.5f) ++crits;
    }
    // A rate of 0.05 means about 200 critical hits in 4000. The tolerance accepts roughly 140 to
    // 260, which leaves room for random spread.
    EXPECT_NEAR(crits / static_cast<double>(hits), 0.05, 0.015);
    w.game().doubleHarmVar = game::StaticData::doubleHarmVar;
    float before = e.GetHarm();
    e.OnHarm(10);
    EXPECT_NEAR(e.GetHarm() - before, 12.0f, 1e-3f);
}

TEST_F(Enemies, TheCritMarkShowsHalfASecondAndIsReusedCleanForTheNextCrit) {
    const std::string mark = w.game().m_CritEffect->name;
    // Finds the marks now showing on an enemy by the effect template's name among its active
    // children. An idle mark is inactive, so it doesn't count even if it still hangs there.
    auto marks = [&](game::Enemy& e) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* c : e.gameObject().children())
            if (!c->isDestroyed() && c->activeSelf() && c->name() == mark) out.push_back(c);
        return out;
    };
    w.game().doubleHarmVar = game::StaticData::doubleHarmVar; // every hit is critical
    game::Enemy& first = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 1e6f);
    first.OnHarm(1);
    ASSERT_EQ(marks(first).size(), 1u);
    // The weak reference becomes empty if the mark is destroyed, which is how the test later tells
    // reuse from a fresh copy.
    engine::Weak<engine::GameObject> shown(marks(first)[0]);
    shown.Get()->transform().SetLocalScale(glm::vec3(5.0f)); // a state the next use must not inherit
    // The two steps of 0.3 s fall on either side of the half second: still visible at 0.3 s, gone
    // at 0.6 s.
    w.Step(0.3f);
    EXPECT_EQ(marks(first).size(), 1u) << "still shown at 0.3 s";
    w.Step(0.3f);
    EXPECT_TRUE(marks(first).empty()) << "gone after half a second";
    ASSERT_TRUE(shown.Get()) << "kept for reuse, not destroyed";

    game::Enemy& second = w.PlaceEnemy(1, {1.0f, 0.0f, 0.0f}, 1e6f);
    second.OnHarm(1);
    ASSERT_EQ(marks(second).size(), 1u);
    engine::GameObject* again = marks(second)[0];
    EXPECT_EQ(again, shown.Get()) << "the idle mark is the one shown";
    // A reused mark must be placed afresh relative to its new enemy and have its scale reset to 1
    // from the 5 set earlier.
    const glm::vec3 p = again->transform().localPosition();
    EXPECT_NEAR(glm::length(p - glm::vec3(0.0f, 0.7f, -0.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(again->transform().localScale() - glm::vec3(1.0f)), 0.0f, 1e-5f);
    second.OnHarm(1);
    // No time has passed since the previous hit, so the first mark is still busy and a second one
    // has to be shown.
    EXPECT_EQ(marks(second).size(), 2u) << "each crit shows its own mark";
    w.Step(0.6f);
    EXPECT_TRUE(marks(second).empty());
}

TEST_F(Enemies, AKillDropsOneCoinOrFiveUnderDoubleGoldAndAHitOnTheDyingPaysNothing) {
    // The same number is the gold setting and the expected count of coins, so the loop covers the
    // plain drop and the multiplied one.
    for (int var : {1, game::StaticData::doubleGoldVar}) {
        w.game().doubleGoldVar = var;
        // Counted anew each round because no time passes between rounds and the coins of the
        // earlier kill are still on the field.
        int before = Coins();
        game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 10);
        e.OnHarm(1000);
        EXPECT_EQ(Coins() - before, var);
        e.OnHarm(1000);
        EXPECT_EQ(Coins() - before, var) << "the dying take no hits";
        EXPECT_GT(e.GetDropGold(), 0u);
    }
}

TEST_F(Enemies, EveryCoinOfAKillLandsAndCreditsTheEnemysGold) {
    w.game().doubleGoldVar = game::StaticData::doubleGoldVar;
    const uint64_t before = game::UserData::GetGold();
    game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 10);
    // Read before the kill, while the enemy is certainly still in play. Each coin pays this full
    // amount, so the total is the amount times the number of coins, not the amount shared among
    // them.
    const uint64_t each = e.GetDropGold();
    e.OnHarm(1000);
    ASSERT_TRUE(w.StepUntil([&] { return Coins() == 0; }, 6.0f));
    EXPECT_EQ(game::UserData::GetGold() - before, each * game::StaticData::doubleGoldVar);
}

TEST_F(Enemies, AnArrivedCoinGoesBackToThePoolAndTheNextKillFliesItAgain) {
    auto liveCoin = [this]() -> engine::GameObject* {
        for (engine::GameObject* c : w.tra().m_Other_Tra->children())
            if (!c->isDestroyed() && c->activeSelf() && c->name() == "GoldDrop") return c;
        return nullptr;
    };
    const uint64_t before = game::UserData::GetGold();
    game::Enemy& first = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 10);
    const uint64_t each = first.GetDropGold();
    first.OnHarm(1000);
    engine::Weak<engine::GameObject> coin(liveCoin());
    ASSERT_TRUE(coin.Get());
    // Waits for the payment itself. The extra frame afterwards gives the coin time to be put away
    // before its state is checked.
    ASSERT_TRUE(w.StepUntil([&] { return game::UserData::GetGold() == before + each; }, 6.0f));
    w.Frame();
    ASSERT_TRUE(coin.Get()) << "kept by the pool, not destroyed";
    EXPECT_FALSE(coin.Get()->activeSelf());

    game::Enemy& second = w.PlaceEnemy(1, {1.0f, 0.0f, 0.0f}, 10);
    second.OnHarm(1000);
    EXPECT_EQ(liveCoin(), coin.Get()) << "the idle coin is the one spawned";
    // A reused coin must not keep the flying state in which its previous life ended.
    EXPECT_FALSE(coin.Get()->GetComponent<game::GameGlod_Anim>()->isFlying()) << "it bounces anew";
    ASSERT_TRUE(w.StepUntil([&] { return game::UserData::GetGold() == before + 2 * each; }, 6.0f));
    // The extra half second would expose a second payment from the same coin.
    w.Step(0.5f);
    EXPECT_EQ(game::UserData::GetGold(), before + 2 * each) << "credited once per life";
}

TEST_F(Enemies, TheBarShowsOnlyOnceHurtAndNeverOverABoss) {
    game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 100);
    auto* bar = e.m_BloodUI_Obj->GetComponent<game::UI_Blood>();
    EXPECT_FALSE(bar->m_Blood_Slider->activeSelf());
    // Fixes the draw for the hit. The limit of 90 holds for either kind, since 10 damage leaves 90
    // and a critical 12 leaves 88.
    engine::Random::Shared().Seed(7);
    e.OnHarm(10);
    EXPECT_TRUE(bar->m_Blood_Slider->activeSelf());
    EXPECT_FLOAT_EQ(bar->maxValue, 100.0f);
    EXPECT_LE(bar->value, 90.0f);
    // Kind 101 is a boss in the table. Its whole bar object stays inactive even after a hit,
    // whereas an ordinary enemy only hides the slider until it is hurt.
    game::Enemy& boss = w.PlaceEnemy(101, {1.0f, 0.0f, 0.0f}, 1000);
    EXPECT_EQ(boss.enemyType, 1);
    boss.OnHarm(10);
    EXPECT_FALSE(boss.m_BloodUI_Obj->activeSelf());
}

TEST_F(Enemies, TheColliderSwitchedWithTheStateFollowsTheEnemysColliderKind) {
    game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 10);
    auto* sphere = e.gameObject().GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    e.SetMoveState(EnemyMoveState::Death);
    EXPECT_FALSE(sphere->enabled());
    e.SetMoveState(EnemyMoveState::Move);
    EXPECT_TRUE(sphere->enabled());
    // The same enemy given a box and told to switch that one instead: the box goes, the sphere stays.
    auto& box = e.gameObject().AddComponent<engine::BoxCollider>();
    // This field decides which collider SetMoveState switches. The sphere was enabled just before,
    // so it must stay enabled while the box follows the state.
    e.enemyCollider = game::EnemyCollider::BoxCollider;
    e.SetMoveState(EnemyMoveState::Death);
    EXPECT_FALSE(box.enabled());
    EXPECT_TRUE(sphere->enabled());
    // Leaving Death for Idle enables the collider just as leaving it for Move does.
    e.SetMoveState(EnemyMoveState::Idle);
    EXPECT_TRUE(box.enabled());
    e.enemyCollider = game::EnemyCollider::SphereCollider;
    e.OnHarm(1000);
    EXPECT_FALSE(sphere->enabled()) << "the kill switches the sphere off again";
    EXPECT_TRUE(box.enabled());
}

TEST_F(Enemies, ACoinGivenItsBodyAndColliderLateUsesThem) {
    engine::GameObject& obj = w.scene.CreateObject("LateCoin", w.tra().m_Other_Tra);
    auto& coin = obj.AddComponent<game::GameGlod_Anim>();
    // Init has to cope with a coin that has neither component, and must not remember their
    // absence: the second call below has to find the ones added in between.
    coin.Init(5, {0.0f, 1.0f, 0.0f}); // nothing to push or switch yet
    auto& body = obj.AddComponent<engine::Rigidbody>();
    auto& sphere = obj.AddComponent<engine::SphereCollider>(0.1f);
    // Both are switched off first, so finding them enabled afterwards proves that Init did it.
    body.SetEnabled(false);
    sphere.SetEnabled(false);
    coin.Init(5, {0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(body.enabled());
    EXPECT_TRUE(sphere.enabled());
    EXPECT_GT(body.velocity.y, 0.0f) << "pushed up at the drop";
    coin.OnMove();
    EXPECT_FALSE(body.enabled()) << "in flight the coin leaves the physics world";
    EXPECT_FALSE(sphere.enabled());
}

TEST_F(Enemies, TheDyingSinkAndReturnToThePoolForReuse) {
    game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 10);
    const std::string name = e.gameObject().name();
    // The query is limited to the enemy's own layer, so ground, coins and shots near the point
    // can't produce a false match.
    const uint32_t enemies = engine::Physics::LayerBit(e.gameObject().layer());
    // Whether the physics world holds an enemy collider around the point (shots and turrets find them so).
    auto colliderAt = [&](glm::vec3 at) {
        std::vector<engine::Collider*> found;
        return engine::Physics::OverlapSphere(at, 1.5f, enemies, found) > 0;
    };
    ASSERT_TRUE(colliderAt(e.transform().position()));
    e.OnHarm(1000);
    w.Step(e.deathTime * 0.5f);
    EXPECT_LT(e.transform().position().y, 0.5f) << "sinking";
    EXPECT_FALSE(colliderAt(e.transform().position())) << "the dying are not hit";
    // Together with the half already stepped, this passes the end of the sink with 0.6 s to spare
    // for the return to the pool.
    w.Step(e.deathTime + 0.6f);
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(e.moveState, EnemyMoveState::Idle);
    EXPECT_FALSE(colliderAt(e.transform().position())) << "a despawned enemy leaves the physics world";
    // The pool keeps its idle instances by template name, and this kill is the only one so far, so
    // exactly one is waiting.
    EXPECT_EQ(w.scene.GetSystem<engine::SpawnPool>().IdleCount(name), 1);

    game::Enemy& again = w.PlaceEnemy(1, {1.0f, 0.0f, 2.0f}, 10);
    EXPECT_EQ(&again, &e) << "a despawned enemy is reused";
    // A short step comes before the query, giving the physics world time to take up the collider
    // at its new place.
    w.Step(0.1f);
    EXPECT_TRUE(colliderAt({1.0f, 0.5f, 2.0f})) << "the reused enemy can be hit again";
}

// The dying sink as a linear local move would take them, bit for bit at every frame: a plain object
// moved by such a tween from the same place to the same end beside the enemy is the reference, under
// uneven frames and a slowed clock.
TEST_F(Enemies, TheDyingSinkStepForStepAsALinearLocalMoveAndLandOnTheirHeight) {
    game::Enemy& e = w.PlaceEnemy(1, {0.7f, 0.0f, 1.3f}, 10);
    e.OnHarm(1000);
    ASSERT_EQ(e.moveState, EnemyMoveState::Death);
    engine::Transform& sunk = e.transform();
    // The twin shares the parent of the dying enemy, so equal local positions mean equal places.
    // Both moves begin before any frame has run and therefore see the same deltas.
    engine::GameObject& twin = w.scene.CreateObject("Twin", w.tra().m_DeathEnemy_Tra);
    const glm::vec3 start = sunk.localPosition();
    twin.transform().SetLocalPosition(start);
    engine::Tween::LocalMove(twin.transform(), {start.x, e.deathHeight, start.z}, e.deathTime);
    auto& sinks = w.scene.GetSystem<game::EnemySinks>();
    const float deltas[] = {1.0f / 60, 1.0f / 45, 1.0f / 60, 1.0f / 90, 1.0f / 30};
    int frames = 0;
    for (; frames < 200 && sinks.IsMoving(e.gameObject()); ++frames) {
        // Half speed applies to frames 21 to 39, so the sink has to follow scaled time and not the
        // raw frame length.
        engine::Time::SetTimeScale(frames > 20 && frames < 40 ? 0.5f : 1.0f);
        w.scene.Frame(deltas[frames % 5]);
        const glm::vec3 a = sunk.localPosition(), b = twin.transform().localPosition();
        // Compares the raw bytes, because a tolerance would hide small differences in how the two
        // moves add up time.
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "frame " << frames << ": y " << a.y << " against " << b.y;
    }
    // The time scale is static and would otherwise slow whatever runs next.
    engine::Time::SetTimeScale(1.0f);
    // Guards against a loop that ends at once, in which case the comparison above would have
    // checked next to nothing.
    EXPECT_GT(frames, 30) << "the sink takes its time";
    EXPECT_EQ(sunk.localPosition(), glm::vec3(start.x, e.deathHeight, start.z)) << "it ends on the death height";
    EXPECT_FALSE(engine::Tween::IsTweening(twin)) << "and in the same frame as the tween";
}

// A despawn while sinking ends the move: the instance the pool hands out next stands where it is put.
TEST_F(Enemies, ADespawnWhileSinkingLeavesTheNextSpawnOfTheInstanceAlone) {
    game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f}, 10);
    e.OnHarm(1000);
    w.Step(e.deathTime * 0.3f);
    ASSERT_TRUE(w.scene.GetSystem<game::EnemySinks>().IsMoving(e.gameObject()));
    // Called directly at about 30 percent of the sink, long before the normal end of the move
    // would have despawned the enemy.
    e.OnDespawn();
    EXPECT_FALSE(w.scene.GetSystem<game::EnemySinks>().IsMoving(e.gameObject()));
    game::Enemy& again = w.PlaceEnemy(1, {1.0f, 0.0f, 2.0f}, 10);
    ASSERT_EQ(&again, &e);
    const glm::vec3 placed = again.transform().position();
    // Longer than the rest of the old sink, so a leftover move would have pulled the new enemy
    // towards the death height. The comparison can be exact because placed enemies have zero
    // speed.
    w.Step(e.deathTime + 0.5f);
    EXPECT_EQ(again.transform().position(), placed);
}

TEST_F(Enemies, ACrowdInUseKeepsItsSparesAndOnlyIdleOnesAboveTenAreCulled) {
    std::vector<game::Enemy*> crowd;
    // Thirty enemies stand in a row from x -2.5 to 2.43, all of one kind and therefore sharing one
    // pool.
    for (int i = 0; i < 30; ++i)
        crowd.push_back(&w.PlaceEnemy(1, {-2.5f + 0.17f * static_cast<float>(i), 0.0f, 2.0f}, 10));
    const std::string name = crowd[0]->gameObject().name();
    engine::SpawnPool& pool = w.scene.GetSystem<engine::SpawnPool>();
    // Kills the half-open range [from, to) together and then waits past the sink. The death time
    // of the first enemy serves for all because they are the same kind.
    auto killAndDespawn = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) crowd[i]->OnHarm(1000);
        w.Step(crowd[0]->deathTime + 1.2f);
    };

    killAndDespawn(0, 4);
    w.Step(3.0f); // three cull passes
    EXPECT_EQ(pool.IdleCount(name), 4) << "26 in use must not cost the pool its 4 spares";
    std::vector<engine::GameObject*> dead;
    for (size_t i = 0; i < 4; ++i) dead.push_back(&crowd[i]->gameObject());
    // Takes out exactly as many as are idle, so each placement must return one of the four dead,
    // and the pool is empty afterwards.
    for (size_t i = 0; i < 4; ++i) {
        game::Enemy& again = w.PlaceEnemy(1, {0.0f, 0.0f, 1.0f}, 10);
        EXPECT_NE(std::find(dead.begin(), dead.end(), &again.gameObject()), dead.end()) << "a spare is reused";
        EXPECT_EQ(again.moveState, EnemyMoveState::Move);
        EXPECT_FLOAT_EQ(again.curBlood, 10.0f);
        EXPECT_FLOAT_EQ(again.GetHarm(), 0.0f) << "a reused enemy starts unhurt";
        EXPECT_EQ(again.gameObject().parent(), w.tra().m_Enemy_Tra);
    }
    EXPECT_EQ(pool.IdleCount(name), 0);

    // The first four are alive again after reuse, so only the other 26 die here and exactly 26
    // become idle.
    killAndDespawn(4, 30);
    w.Step(3.0f);
    EXPECT_EQ(pool.IdleCount(name), 26) << "spares needed a moment ago stay for a while";
    // With the 3 s before it, this makes at least 12 s of idling, beyond the ten-second limit, so
    // the pool shrinks from 26 to 10.
    w.Step(9.0f);
    EXPECT_EQ(pool.IdleCount(name), 10) << "idle ones above ten go once unused for ten seconds";
}

TEST_F(Enemies, AnEnemyAtTheWallLineLosesTheLevelWhileOthersStillWalk) {
    // Set by hand because the level flow is held and would never reach the playing state by
    // itself.
    w.game().gameState = game::GameState::Playing;
    game::Enemy& runner = w.PlaceEnemy(2, {0.0f, 0.0f, -5.0f}, 100);
    // From z -5 to the line near -6.3 is 1.3 units, or 0.65 s at this speed. The other enemy would
    // need over 11 s, so only the runner can cause the loss within the 2 s limit.
    runner.moveSpeed = 2;
    game::Enemy& other = w.PlaceEnemy(1, {1.0f, 0.0f, 5.0f}, 100);
    other.moveSpeed = 1;
    float zAtLoss = 0;
    ASSERT_TRUE(w.StepUntil(
        [&] {
            // Keeps the last position seen before the runner turned Idle. The loss despawns it in
            // the same step, and its position after that no longer tells where it crossed.
            zAtLoss = runner.moveState == EnemyMoveState::Idle ? zAtLoss : runner.transform().position().z;
            return w.game().gameState == game::GameState::Result;
        },
        2.0f));
    EXPECT_NEAR(zAtLoss, -6.3f, 0.05f);
    EXPECT_EQ(w.LiveEnemies(), 0) << "the loss despawns the rest";
}

TEST(Pool, RegisteringATemplateTwiceKeepsOneRecord) {
    BattleWorld w;
    w.HoldLevelFlow();
    const engine::Template& t = game::UI_Config::LoadObj(game::UI_Config::GetEnemyData(1)->prefab);
    const size_t before = w.pool().objTra_List.size();
    w.pool().OnAddPool(t);
    w.pool().OnAddPool(t);
    // Two calls add one entry. The two lists of the pool run in parallel, so their sizes must stay
    // equal.
    EXPECT_EQ(w.pool().objTra_List.size(), before + 1);
    EXPECT_EQ(w.pool().objRefabPool_List.size(), w.pool().objTra_List.size());
    EXPECT_TRUE(w.pool().IsRegistered(t.name));
}

TEST(Spinner, TurnsYByAHundredDegreesPerSecond) {
    BattleWorld w;
    w.HoldLevelFlow();
    engine::GameObject& o = w.scene.CreateObject("Spinner");
    // Three different angles show that only y turns: 20 plus 100 degrees in one second gives 120,
    // while x and z keep their values.
    o.transform().SetEulerAngles({10, 20, 30});
    o.AddComponent<game::Rotate>();
    w.Step(1.0f);
    glm::vec3 e = o.transform().eulerAngles();
    EXPECT_NEAR(e.x, 10.0f, 0.05f);
    EXPECT_NEAR(e.y, 120.0f, 2.0f); // one frame of the first second runs before the spinner starts
    EXPECT_NEAR(e.z, 30.0f, 0.05f);
}

TEST(ShotDamage, TheAttackUpgradeAddsFivePercentPerLevel) {
    BattleWorld w;
    game::UserData::SetTurretAttackLevel(3);
    game::ButtleData d;
    d.physicalATK = 10;
    // Level 1 is the base without a bonus, so level 3 adds two steps of 5 percent: 10 * 1.1 = 11.
    // With 1 as the second argument, the attack is first converted to its festival value and the
    // same factor is then applied.
    EXPECT_FLOAT_EQ(game::Turret::GetShotAttack(d, 0), 11.0f);
    EXPECT_FLOAT_EQ(game::Turret::GetShotAttack(d, 1), game::UI_Config::GetFestivalTurretAttack(10) * 1.1f);
}

} // namespace

// Regression: a base health of 1e30 (a table the validator now refuses) was converted to an integer
// that cannot hold it; the conversions saturate instead, and the enemy still takes hits and pays gold.
TEST_F(Enemies, AHealthNoIntegerHoldsSaturatesInsteadOfOverflowing) {
    // The table is shared by later enemies and tests, so the constness is cast away only for the
    // loop and the saved health is written back at the end.
    game::EnemyData* kind = const_cast<game::EnemyData*>(game::UI_Config::GetEnemyData(1));
    ASSERT_NE(kind, nullptr);
    const double saved = kind->blood;
    // The first two exceed any 64-bit integer while still fitting a float. The third is 2 to the
    // power 64, the first value past the unsigned 64-bit range.
    for (double blood : {1e30, 3e38, 1.8446744073709552e19}) {
        SCOPED_TRACE(blood);
        kind->blood = blood;
        // Health is left at its default of 0, so the helper doesn't override it and the enemy
        // takes the value from the edited table.
        game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, 0.0f});
        EXPECT_TRUE(std::isfinite(e.blood));
        // A conversion that wrapped round could give zero or a small number. Staying above 1e18
        // shows that the value stopped at the upper end.
        EXPECT_GT(e.blood, 1e18f);
        EXPECT_GT(e.GetDropGold(), 0u);
        e.OnHarm(10);
        EXPECT_NE(e.moveState, EnemyMoveState::Death);
    }
    kind->blood = saved;
}
