// The boss step-back and replay-before-boss rules of won and lost levels.
#include "BattleWorld.h"

#include "game/data/StaticData.h"

#include <gtest/gtest.h>

using battle_test::BattleWorld;
using game::GameState;
using game::UserData;

namespace {

struct FlowCase {
    const char* name;
    int level;      ///< saved level when the mode starts
    bool flag;      ///< replay-before-boss flag set before
    bool win;       ///< strong turrets in every attack slot, else an empty board
    int levelAfter; ///< saved level after the result
    bool flagAfter;
};

const FlowCase kCases[] = {
    {"LosingBossLevel10StepsBackTo9", 10, false, false, 9, true},
    {"WinningLevel9WhileReplayingKeeps9", 9, true, true, 9, true},
    {"WinningLevel7WithTheFlagKeeps7", 7, true, true, 7, true},
    {"LosingOrdinaryLevel12Replays12", 12, false, false, 12, false},
    {"PastTheTableLosing120IsABossLoss", 120, false, false, 119, true},
    {"PastTheTableLosing121IsOrdinary", 121, false, false, 121, false},
    {"WinningOrdinaryLevel3Advances", 3, false, true, 4, false},
};

class BossFlow : public testing::TestWithParam<FlowCase> {};

TEST_P(BossFlow, ResultMovesTheSavedLevel) {
    const FlowCase& c = GetParam();
    BattleWorld w;
    UserData::SetRecentLevel(c.level);
    UserData::SetIsAgainChallengeLevel(c.flag ? 1 : 0);
    // Piercing beams of level 20 clear any early level quickly.
    if (c.win)
        for (int s = 0; s < 5; ++s) UserData::SetTurretCompound_Item(s, 20);
    ASSERT_TRUE(w.StartPlaying());
    EXPECT_EQ(w.game().level, c.level);
    ASSERT_TRUE(w.StepUntil([&] { return w.game().gameState == GameState::Result; }, 120.0f));
    EXPECT_EQ(UserData::GetRecentLevel(), c.levelAfter);
    EXPECT_EQ(UserData::IsAgainChallengeLevel(), c.flagAfter);
    EXPECT_EQ(w.LiveEnemies(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BossFlow, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FlowCase>& i) { return std::string(i.param.name); });

TEST(BossFlowEdge, ALostBossOnTheFirstLevelNeverStepsBelowIt) {
    BattleWorld w;
    game::LevelData& first = game::UI_Config::levelConfig.levels[0];
    const game::LevelData saved = first;
    first.levelType = 1; // the first level made a boss level (its boss list is empty)
    ASSERT_TRUE(w.StartPlaying());
    bool ended = w.StepUntil([&] { return w.game().gameState == GameState::Result; }, 60.0f);
    first = saved;
    ASSERT_TRUE(ended);
    EXPECT_EQ(UserData::GetRecentLevel(), game::StaticData::startLevel);
    EXPECT_FALSE(UserData::IsAgainChallengeLevel());
}

} // namespace
