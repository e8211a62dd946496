// The table registry of UI_Config: loading order, derived lists, first-record-wins look-ups, and a start-up
// that refuses broken tables instead of half-loading them.
#include "TablesFixture.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"

#include <gtest/gtest.h>
#include <set>

using game::UI_Config;
using tables_test::AssetsRoot;
using tables_test::Fixture;

namespace {

// The tables are static members of UI_Config and would outlive a test, so each test of this
// fixture ends by clearing them, also after a failed fatal check.
class RegistryTest : public ::testing::Test {
protected:
    void TearDown() override { UI_Config::ClearTables(); }
};

TEST_F(RegistryTest, FirstRecordWinsAndMissingKeysGiveNone) {
    // The guard must exist before LoadTables, which resolves the Config paths against the current
    // root. It is destroyed when the test body ends, before TearDown runs.
    AssetsRoot root(Fixture("registry"));
    UI_Config::LoadTables();
    // The fixture repeats level 2 (enemySum 99) and enemy 1 (blood 999) after the originals.
    ASSERT_NE(UI_Config::GetLevelData(1, 2), nullptr);
    // 4 and not the 99 of the later duplicate: the first record in table order answers the
    // look-up.
    EXPECT_EQ(UI_Config::GetLevelData(1, 2)->enemySum, 4);
    EXPECT_EQ(UI_Config::GetEnemyData(1)->blood, 10);
    EXPECT_EQ(UI_Config::GetLevelData(2, 1), nullptr); // mode must match too
    EXPECT_EQ(UI_Config::GetLevelData(1, 99), nullptr);
    EXPECT_EQ(UI_Config::GetEnemyData(5), nullptr);
    EXPECT_EQ(UI_Config::GetTurretData(2)->bulletList, "2/2");
    EXPECT_EQ(UI_Config::GetButtleData(2)->lifeTime, 3);
    EXPECT_EQ(UI_Config::GetCompoundLevelData(10000)->turretId, 3);
    EXPECT_EQ(UI_Config::GetCompoundData(1)->initLevel, 1);
    EXPECT_EQ(UI_Config::GetUpgradeData(4)->name, "u4");
    EXPECT_EQ(UI_Config::GetSignInData(7)->num[0], "10");
    EXPECT_EQ(UI_Config::GetTunetableData(5)->odds, 1);
    EXPECT_EQ(UI_Config::GetAwardBoxData(1)->itemType, 4);
    EXPECT_EQ(UI_Config::GetAchieveData(3)->daily, 2);
    EXPECT_EQ(UI_Config::GetAchieveData(99), nullptr);
}

// The lists hold pointers to records in the order of the table file, without removing duplicates,
// unlike the look-ups, which show only the first record of a key.
TEST_F(RegistryTest, DerivedListsFollowTableOrder) {
    AssetsRoot root(Fixture("registry"));
    UI_Config::LoadTables();
    // Levels: 1, 2, 3 (boss), 2 (duplicate), 4 (boss). startRandomLevel is 1, so every ordinary record
    // joins the random pool, the duplicate included.
    ASSERT_EQ(UI_Config::bossLevelDataList.size(), 2u);
    EXPECT_EQ(UI_Config::bossLevelDataList[0]->level, 3);
    EXPECT_EQ(UI_Config::bossLevelDataList[1]->level, 4);
    // Five records less two bosses leave levels 1, 2 and the repeated 2. The duplicate comes last,
    // so index 2 carries its enemySum of 99.
    ASSERT_EQ(UI_Config::levelDataList.size(), 3u);
    EXPECT_EQ(UI_Config::levelDataList[2]->enemySum, 99);
    // Achievements: daily 1 -> tasks, daily 3 -> festival, 0 and 2 -> achievements.
    ASSERT_EQ(UI_Config::taskList.size(), 1u);
    EXPECT_EQ(UI_Config::taskList[0]->id, 1);
    ASSERT_EQ(UI_Config::achievesList.size(), 2u);
    EXPECT_EQ(UI_Config::achievesList[1]->id, 3);
    ASSERT_EQ(UI_Config::festivalTaskList.size(), 1u);
    EXPECT_EQ(UI_Config::festivalTaskList[0]->id, 4);
    // A second load replaces the lists instead of appending to them.
    UI_Config::LoadTables();
    EXPECT_EQ(UI_Config::bossLevelDataList.size(), 2u);
    EXPECT_EQ(UI_Config::taskList.size(), 1u);
}

TEST_F(RegistryTest, BossDrawsComeOnlyFromBossLevels) {
    AssetsRoot root(Fixture("registry"));
    UI_Config::LoadTables();
    // A fixed seed makes draws from the shared generator repeat from run to run, so the outcome
    // below does not vary by chance.
    engine::Random::Shared().Seed(7);
    // The set folds 200 draws into the different levels seen. Comparing it with exactly 3 and 4
    // proves two things: no ordinary level is drawn, and both bosses can be.
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(UI_Config::GetBossLevelData()->level);
    EXPECT_EQ(drawn, (std::set<int>{3, 4}));
    // With the lists emptied there is nothing to draw from, and the answer must be null instead of
    // an index into an empty list.
    UI_Config::ClearTables();
    EXPECT_EQ(UI_Config::GetBossLevelData(), nullptr);
}

// A failed load must neither keep the tables of an earlier load nor stop at the first broken file.
TEST_F(RegistryTest, BrokenTablesStopLoadingWithEveryProblemNamedAndLeaveNothingLoaded) {
    {
        // Good tables are loaded first, so that the null and empty checks at the end show that the
        // failed load removed them. The inner scope puts the old root back before the next guard
        // saves it; the loaded tables stay.
        AssetsRoot good(Fixture("valid"));
        UI_Config::LoadTables();
        ASSERT_NE(UI_Config::GetLevelData(1, 1), nullptr);
    }
    AssetsRoot root(Fixture("missing")); // no turret table; a level's enemySum is a string
    try {
        UI_Config::LoadTables();
        FAIL() << "loading broken tables must fail";
    } catch (const engine::Error& e) {
        const std::string msg = e.what();
        // Both faults have to appear in one message, which is possible only if loading goes on to
        // the other tables after the first one fails.
        EXPECT_NE(msg.find("Config/TurretConfig"), std::string::npos) << msg;
        EXPECT_NE(msg.find("file Config/LevelConfig, record levels[1], field enemySum"), std::string::npos) << msg;
    }
    EXPECT_EQ(UI_Config::GetLevelData(1, 1), nullptr);
    EXPECT_TRUE(UI_Config::levelDataList.empty());
    EXPECT_TRUE(UI_Config::taskList.empty());
}

TEST_F(RegistryTest, PackagedLevelTablePlaysItsOwnRecordsThenDrawsByKind) {
    AssetsRoot root(BULWARK_ASSETS_DIR);
    UI_Config::LoadTables();
    const int n = static_cast<int>(UI_Config::levelConfig.levels.size());
    ASSERT_EQ(n, 100);
    // Levels count from 1 and need a record each, without gaps. A level is a boss level exactly
    // when its number divides by randomBossLevelVar.
    for (int L = 1; L <= n; ++L) {
        const auto* d = UI_Config::GetLevelData(1, L);
        ASSERT_NE(d, nullptr) << L;
        EXPECT_EQ(d->levelType == 1, L % game::StaticData::randomBossLevelVar == 0) << L;
    }
    for (const auto* d : UI_Config::bossLevelDataList) EXPECT_EQ(d->levelType, 1);
    for (const auto* d : UI_Config::levelDataList) EXPECT_NE(d->levelType, 1);
    // 10 bosses and 90 others add up to the 100 records, so no ordinary level is held back from
    // the random pool. Ten bosses in 100 levels also fit only a boss interval of 10.
    EXPECT_EQ(UI_Config::bossLevelDataList.size(), 10u);
    EXPECT_EQ(UI_Config::levelDataList.size(), 90u);
    EXPECT_EQ(UI_Config::compoundLevelConfig.maxLevel, 40);
    ASSERT_NE(UI_Config::GetCompoundLevelData(game::StaticData::festivalAwardID), nullptr);
}

} // namespace
