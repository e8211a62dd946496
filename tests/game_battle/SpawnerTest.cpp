// The spawner: group sizes, the cut last group, the boss wave after the ordinary one, the win test.
#include "BattleWorld.h"

#include <gtest/gtest.h>

#include <vector>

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

// The boss level 10 made short, one ordinary enemy and then one boss, played until that enemy is out.
bool PlayOneEnemyThenOneBoss(BattleWorld& w, RecordPatch& rec) {
    rec->enemySum = 1;
    rec->enemyScope = "1/2";
    rec->enemyInterval = 0.5;
    rec->bossSum = 1;
    game::UserData::SetRecentLevel(10);
    return w.StartPlaying() && w.StepUntil([&] { return w.LiveEnemies() == 1; }, 2.0f);
}

TEST(Spawner, GroupsComeInTheRecordsRangeAndTheLastIsCutToTheSum) {
    struct Case {
        const char* name;
        const char* scope;
        std::vector<int> exactly; // the groups, where the scope leaves no choice; empty: only the ranges
    };
    const Case cases[] = {
        {"groups of 2 to 4", "2/5", {}},
        {"groups of 4, the third cut to 2", "4/5", {4, 4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleWorld w; // loads the tables
        RecordPatch rec(1);
        rec->enemySum = 10;
        rec->enemyScope = c.scope;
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
        if (!c.exactly.empty()) {
            EXPECT_EQ(groups, c.exactly);
        }
        w.Step(1.0f);
        EXPECT_EQ(w.spawner().curEnemy, 10) << "never more than the sum";
        EXPECT_EQ(w.LiveEnemies(), 10);
        EXPECT_FALSE(w.spawner().isCreate) << "the wave is complete";
    }
}

TEST(Spawner, ABossLevelIsWonOnlyOnceItsBossCameAndFell) {
    BattleWorld w;
    RecordPatch rec(10);
    ASSERT_EQ(rec->levelType, 1);
    ASSERT_TRUE(PlayOneEnemyThenOneBoss(w, rec));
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

TEST(Spawner, TheLastTableLevelIsPlayedFromItsOwnRecord) {
    BattleWorld w;
    const int last = static_cast<int>(game::UI_Config::levelConfig.levels.size());
    ASSERT_EQ(last % 10, 0) << "the case needs a last level that would be a boss level past the table";
    RecordPatch rec(last);
    rec->enemySum = 777; // no other record has it
    rec->enemyScope = "1/2";
    game::UserData::SetRecentLevel(last);
    ASSERT_TRUE(w.StartPlaying());
    EXPECT_EQ(w.game().level, last);
    EXPECT_EQ(w.spawner().enemySum, 777);
    EXPECT_EQ(w.spawner().isBoss, rec->levelType == 1);
    EXPECT_EQ(w.spawner().bossSum, rec->levelType == 1 ? rec->bossSum : 0);
    // Whatever the random source holds: a draw among the boss records could land on this one by chance.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::Shared().Seed(seed);
        EXPECT_EQ(game::CreateEnemy::ChooseLevelData(last), &game::UI_Config::levelConfig.levels.back()) << seed;
    }
}

TEST(Spawner, ALevelLostDuringTheBossWarningReleasesNoBoss) {
    BattleWorld w;
    RecordPatch rec(10);
    ASSERT_EQ(rec->levelType, 1);
    ASSERT_TRUE(PlayOneEnemyThenOneBoss(w, rec));
    // The warning is up once the ordinary wave is out and its interval has passed.
    ASSERT_TRUE(w.StepUntil([&] { return !w.spawner().isCreate; }, 2.0f));
    ASSERT_EQ(w.spawner().curBoss, 0);
    // The ordinary enemy steps over the wall line: the level is lost under the warning.
    game::Enemy& walker = *w.Enemies().front();
    glm::vec3 at = walker.transform().position();
    at.z = w.spawner().sceneScopeZ.x + 0.02f;
    walker.transform().SetPosition(at);
    ASSERT_TRUE(w.StepUntil([&] { return w.game().gameState != GameState::Playing; }, 0.5f));
    bool bossCame = false;
    w.StepUntil(
        [&] {
            for (game::Enemy* e : w.Enemies()) bossCame |= e->enemyType == 1;
            return bossCame || w.game().gameState == GameState::Playing;
        },
        3.0f);
    EXPECT_FALSE(bossCame);
    EXPECT_EQ(w.spawner().curBoss, 0);
    EXPECT_EQ(game::UserData::GetRecentLevel(), 9) << "a lost boss level steps back";
}

} // namespace
