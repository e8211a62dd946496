// The spawner: group sizes, the cut last group, the boss wave after the ordinary one, the win test.
#include "BattleWorld.h"

#include <gtest/gtest.h>

using battle_test::BattleWorld;
using game::GameState;

namespace {

// Changes one record of the shared level table for the life of a test.
class RecordPatch {
public:
    explicit RecordPatch(int level) : rec_(game::UI_Config::levelConfig.levels[static_cast<size_t>(level - 1)]), saved_(rec_) {}
    ~RecordPatch() { rec_ = saved_; }
    game::LevelData* operator->() { return &rec_; }

private:
    game::LevelData& rec_;
    const game::LevelData saved_;
};

TEST(Spawner, GroupsComeInTheRecordsRangeAndTheLastIsCutToTheSum) {
    BattleWorld w; // loads the tables
    RecordPatch rec(1);
    rec->enemySum = 10;
    rec->enemyScope = "2/5";
    rec->enemyInterval = 0.5;
    ASSERT_TRUE(w.StartPlaying());
    std::vector<int> groups;
    int seen = w.spawner().curEnemy;
    if (seen > 0) groups.push_back(seen);
    w.StepUntil(
        [&] {
            if (w.spawner().curEnemy != seen) {
                groups.push_back(w.spawner().curEnemy - seen);
                seen = w.spawner().curEnemy;
            }
            return seen >= 10;
        },
        10.0f);
    ASSERT_EQ(seen, 10);
    EXPECT_EQ(w.LiveEnemies(), 10);
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
        EXPECT_GE(groups[i], 2);
        EXPECT_LE(groups[i], 4);
    }
    EXPECT_GE(groups.back(), 1);
    EXPECT_LE(groups.back(), 4);
    w.Step(1.0f);
    EXPECT_EQ(w.spawner().curEnemy, 10) << "never more than the sum";
    EXPECT_FALSE(w.spawner().isCreate) << "the wave is complete";
}

TEST(Spawner, ABossLevelIsWonOnlyOnceItsBossCameAndFell) {
    BattleWorld w;
    RecordPatch rec(10);
    ASSERT_EQ(rec->levelType, 1);
    rec->enemySum = 1;
    rec->enemyScope = "1/2";
    rec->enemyInterval = 0.5;
    rec->bossSum = 1;
    game::UserData::SetRecentLevel(10);
    ASSERT_TRUE(w.StartPlaying());
    ASSERT_TRUE(w.StepUntil([&] { return w.LiveEnemies() == 1; }, 2.0f));
    w.Enemies().front()->OnHarm(1e9f); // the ordinary wave is cleared at once
    double cleared = w.scene.time().time;
    game::Enemy* boss = nullptr;
    ASSERT_TRUE(w.StepUntil(
        [&] {
            EXPECT_NE(w.game().gameState, GameState::Result) << "no win before the boss";
            for (game::Enemy* e : w.Enemies())
                if (e->enemyType == 1) boss = e;
            return boss != nullptr;
        },
        5.0f));
    EXPECT_GE(w.scene.time().time - cleared, 1.0) << "the boss follows its one-second warning";
    EXPECT_NEAR(boss->transform().position().x, 0.0f, 1e-5f) << "a single boss walks down the middle";
    boss->OnHarm(1e12f);
    ASSERT_TRUE(w.StepUntil([&] { return w.game().gameState == GameState::Result; }, 1.0f));
    EXPECT_EQ(game::UserData::GetRecentLevel(), 11);
}

TEST(Spawner, PastTheTableMultiplesOfTenPlayBossRecords) {
    BattleWorld w;
    for (int level : {130, 131}) {
        engine::Random::Shared().Seed(static_cast<uint64_t>(level));
        const game::LevelData* rec = game::CreateEnemy::ChooseLevelData(level);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->levelType == 1, level % 10 == 0) << level;
    }
}

} // namespace
