// Broken table records never crash the battle: they are reported and the level can still end.
#include "BattleWorld.h"
#include "game/battle/Turret.h"

#include <gtest/gtest.h>

using battle_test::BattleWorld;
using game::GameState;

namespace {

TEST(DataFaults, AWaveWhoseWeightsAreAllZeroSkipsItsReleasesAndStillEnds) {
    BattleWorld w;
    game::LevelData& first = game::UI_Config::levelConfig.levels[0];
    const game::LevelData saved = first;
    first.enemyOdds = "0/0";
    ASSERT_TRUE(w.StartPlaying());
    bool ended = w.StepUntil([&] { return w.game().gameState == GameState::Result; }, 60.0f);
    first = saved;
    ASSERT_TRUE(ended);
    EXPECT_EQ(w.spawner().curEnemy, w.spawner().enemySum) << "skipped releases still count";
    EXPECT_EQ(game::UserData::GetRecentLevel(), 2) << "an empty field after the whole wave is a win";
    ASSERT_FALSE(w.errors.empty());
    EXPECT_NE(w.errors.front().find("Config/LevelConfig"), std::string::npos) << w.errors.front();
}

TEST(DataFaults, LaunchPointsBeyondTheShotListStaySilent) {
    BattleWorld w;
    w.HoldLevelFlow();
    w.game().OnInit_TurretPosList();
    // Level 4 has three launch points; its record is cut to one shot and one interval.
    const int turretId = game::UI_Config::GetCompoundLevelData(4)->turretId;
    game::TurretData& rec = const_cast<game::TurretData&>(*game::UI_Config::GetTurretData(turretId));
    const game::TurretData saved = rec;
    rec.bulletList = "4";
    rec.launchInterval = "0";
    w.slot(2).IsCreateTurret(4);
    auto* turret = w.slot(2).GetTurretObj()->GetComponent<game::Turret>();
    w.PlaceEnemy(1, {0.0f, 0.0f, -1.0f}, 1e9f);
    int fromFirst = 0;
    engine::ObjectHandle last{}; // a new shot may reuse the memory of the last one: compare handles
    w.StepUntil(
        [&] {
            if (engine::GameObject* p = turret->projectiles[0].Get(); p && !(p->handle() == last)) {
                last = p->handle();
                ++fromFirst;
            }
            return false;
        },
        3.0f);
    rec = saved;
    ASSERT_EQ(turret->LaunchData_List.size(), 3u);
    EXPECT_GE(fromFirst, 2) << "the listed point keeps firing volley after volley";
    EXPECT_FALSE(turret->projectiles[1].Get());
    EXPECT_FALSE(turret->projectiles[2].Get());
    ASSERT_FALSE(w.errors.empty());
    EXPECT_NE(w.errors.front().find("Config/TurretConfig"), std::string::npos) << w.errors.front();
}

} // namespace
