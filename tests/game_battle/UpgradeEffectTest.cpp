// The permanent upgrades in the battle: a real turret firing at a real enemy for the same seconds with
// the same random draws, so the damage dealt differs only by the upgrade levels.
#include "BattleWorld.h"
#include "game/battle/Enemy.h"
#include "game/battle/Turret.h"
#include "game/data/StaticData.h"

#include <gtest/gtest.h>

using battle_test::BattleWorld;
using game::UserData;

namespace {

struct Levels {
    int attack = 1, critRate = 1, critVar = 1;
};

// Every hit critical, so that a run is exact: the double-damage boost forces it (a crit-rate level high
// enough to do it lies above the table's maxLevel, and saved levels read as at most that).
constexpr int kAlwaysCrit = -1;

float HarmDealt(Levels l) {
    BattleWorld w(77);
    w.HoldLevelFlow();
    UserData::SetTurretAttackLevel(l.attack);
    UserData::SetAttackCritRateLevel(l.critRate == kAlwaysCrit ? 1 : l.critRate);
    UserData::SetAttackCritVarLevel(l.critVar);
    if (l.critRate == kAlwaysCrit) w.game().doubleHarmVar = game::StaticData::doubleHarmVar;
    w.game().OnInit_TurretPosList();
    w.slot(2).IsCreateTurret(3);
    game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, 2.0f}, 1e12f);
    w.Step(4.0f);
    return e.GetHarm();
}

TEST(UpgradeEffects, AttackAndCriticalLevelsScaleTheDamageATurretDeals) {
    const float base = HarmDealt({1, kAlwaysCrit, 1}); // every hit x 1.2
    ASSERT_GT(base, 0.0f) << "the turret hit the enemy";
    struct Case {
        const char* name;
        Levels levels;
        float factor; ///< damage over the base run
    };
    const Case cases[] = {
        {"attack level 21 doubles the shot", {21, kAlwaysCrit, 1}, 2.0f},
        {"critical power level 17 makes a crit x2.0 instead of x1.2", {1, kAlwaysCrit, 17}, 2.0f / 1.2f},
        {"both multiply", {21, kAlwaysCrit, 17}, 2.0f * 2.0f / 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(HarmDealt(c.levels) / base, c.factor, 1e-3);
    }
    // At the first critical-rate level most hits are plain: less than every hit critical.
    EXPECT_LT(HarmDealt({1, 1, 1}), base);
}

TEST(UpgradeEffects, TheRewardLevelRaisesTheGoldAKilledEnemyDrops) {
    BattleWorld w;
    w.HoldLevelFlow();
    game::Enemy& e = w.PlaceEnemy(1, {0.0f, 0.0f, 2.0f}, 1000);
    const uint64_t base = e.GetDropGold();
    ASSERT_GT(base, 0u);
    UserData::SetAwardLevel(21); // +5 % a level
    EXPECT_NEAR(static_cast<double>(e.GetDropGold()), 2.0 * static_cast<double>(base), 1.0);
}

} // namespace
