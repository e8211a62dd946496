// Speed-up time doubles battle time: release intervals and turret cooldowns halve.
#include "BattleWorld.h"
#include "game/battle/Turret.h"

#include <gtest/gtest.h>

using battle_test::BattleWorld;
using game::UserData;

namespace {

// The parameter is the expected game speed, 1 or 2. Each test measures the time between events and
// expects the configured interval divided by it.
class Speed : public testing::TestWithParam<int> {
protected:
    // Called by hand in each test, after the world is built and before the game works out its
    // speed. With parameter 1 nothing is set, which leaves the normal speed.
    void SetUpSpeed() {
        if (GetParam() == 2) UserData::SetSteedUpTime(100);
    }
};

TEST_P(Speed, ReleasesComeEveryIntervalOverTheGameSpeed) {
    BattleWorld w;
    SetUpSpeed();
    ASSERT_TRUE(w.StartPlaying());
    EXPECT_EQ(w.game().GameSpeed, static_cast<float>(GetParam()));
    const float interval = w.spawner().enemyInterval; // level 1: one enemy per release
    // With an interval above 1 s, full and half speed differ by more than 0.5 s, far beyond the
    // 0.05 s tolerance.
    ASSERT_GT(interval, 1.0f);
    std::vector<double> releases;
    // Starts from the current count, so enemies already out are not taken for a release.
    int seen = w.spawner().curEnemy;
    w.StepUntil(
        [&] {
            if (w.spawner().curEnemy != seen) {
                seen = w.spawner().curEnemy;
                releases.push_back(w.scene.time().time);
            }
            return releases.size() >= 3 || w.game().gameState != game::GameState::Playing;
        },
        20.0f);
    ASSERT_GE(releases.size(), 3u);
    // Compares neighbouring releases, so the delay before the first one does not matter.
    for (size_t i = 1; i < releases.size(); ++i)
        EXPECT_NEAR(releases[i] - releases[i - 1], interval / GetParam(), 0.05) << "release " << i;
}

TEST_P(Speed, VolleysComeEveryAttackIntervalOverTheGameSpeed) {
    BattleWorld w;
    w.HoldLevelFlow();
    SetUpSpeed();
    // The level flow is held, so the test makes these two start-up calls itself.
    w.game().OnInit_GameSpeed();
    w.game().OnInit_TurretPosList();
    w.slot(2).IsCreateTurret(1); // centre attack slot, one launch point, attackInterval 1
    auto* turret = w.slot(2).GetTurretObj()->GetComponent<game::Turret>();
    const float attackInterval = turret->attackInterval;
    w.PlaceEnemy(1, {0.0f, 0.0f, -1.0f}, 1e9f);
    std::vector<double> shots;
    engine::ObjectHandle last{}; // a new shot may reuse the memory of the last one: compare handles
    w.StepUntil(
        [&] {
            engine::GameObject* p = turret->projectiles[0].Get();
            if (p && !(p->handle() == last)) {
                last = p->handle();
                shots.push_back(w.scene.time().time);
            }
            return shots.size() >= 4;
        },
        10.0f);
    ASSERT_GE(shots.size(), 4u);
    // An interval of 1 s gives gaps of 1 s at speed 1 and 0.5 s at speed 2.
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], attackInterval / GetParam(), 0.04) << "volley " << i;
}

INSTANTIATE_TEST_SUITE_P(GameSpeed, Speed, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& i) { return "x" + std::to_string(i.param); });

} // namespace
