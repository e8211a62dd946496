// Guards on the packaged progression, so that tuning keeps its shape: a winnable first level, prices and
// damage that rise along the merge chain, and the variety the design promises.
#include "TablesFixture.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using game::GameTools;
using game::UI_Config;

namespace {

class PackagedDesignTest : public ::testing::Test {
protected:
    void SetUp() override { UI_Config::LoadTables(); }
    void TearDown() override { UI_Config::ClearTables(); }
    tables_test::AssetsRoot root{BULWARK_ASSETS_DIR};
};

// Damage per second of a turret level before upgrades and critical hits.
double NominalDps(int level) {
    const auto* t = UI_Config::GetTurretData(UI_Config::GetCompoundLevelData(level)->turretId);
    const auto shots = GameTools::SplitInts(t->bulletList);
    const auto waits = GameTools::SplitNumbers(t->launchInterval);
    const auto* shot = UI_Config::GetButtleData(shots.values.at(0));
    const double points = static_cast<double>(shots.size());
    if (t->type == 0 || t->type == 1) {
        double period = t->attackInterval;
        for (double w : waits.values) period += w;
        return shot->physicalATK * points / period;
    }
    return shot->physicalATK * points / shot->speed; // beams: one tick every `speed` seconds per beam
}

TEST_F(PackagedDesignTest, TwoLevelOneTurretsOutgunTheFirstWaveTwice) {
    const auto* level = UI_Config::GetLevelData(1, 1);
    const auto ids = GameTools::SplitInts(level->enemyIDs);
    const auto scope = GameTools::SplitInts(level->enemyScope);
    double toughest = 0;
    for (int id : ids.values) toughest = std::max(toughest, UI_Config::GetEnemyData(id)->blood); // level 1: health = blood
    // The largest group, [a, b) gives at most b - 1, every enemyInterval seconds.
    const double needed = toughest * (scope.values.at(1) - 1) / level->enemyInterval;
    EXPECT_GE(2 * NominalDps(1), 2 * needed);
}

TEST_F(PackagedDesignTest, PricesAndDamageRiseAlongTheChain) {
    const int maxLevel = UI_Config::compoundLevelConfig.maxLevel;
    uint64_t lastPrice = 0;
    for (int k = 1; k <= maxLevel; ++k) {
        uint64_t price = 0;
        ASSERT_TRUE(GameTools::TryParseU64(UI_Config::GetCompoundLevelData(k)->buyprice, price)) << k;
        EXPECT_GT(price, lastPrice) << "level " << k;
        lastPrice = price;
        if (k > 1) {
            // Nominal figures: splash and piercing types hit several enemies, so they list less per target.
            EXPECT_GT(NominalDps(k), 1.3 * NominalDps(k - 1)) << "level " << k;
        }
    }
    // The buy price multiplies the base by 5 n^2 in 64 bits: exact for at least 50 buys of the top level.
    EXPECT_LT(lastPrice, UINT64_MAX / (5 * 50 * 50));
}

TEST_F(PackagedDesignTest, WavesGrowWithTheLevel) {
    const auto& levels = UI_Config::levelConfig.levels;
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].enemySum, levels[i - 1].enemySum) << levels[i].level;
        EXPECT_LE(levels[i].enemyInterval, levels[i - 1].enemyInterval) << levels[i].level;
    }
}

TEST_F(PackagedDesignTest, VarietyOfKindsTypesAndRewards) {
    std::set<double> ordinarySpeeds, bossSpeeds;
    for (const auto& e : UI_Config::enemyConfig.enemies) (e.type == 1 ? bossSpeeds : ordinarySpeeds).insert(e.moveSpeed);
    EXPECT_GE(ordinarySpeeds.size(), 10u); // distinct speeds, so at least ten distinct kinds
    EXPECT_GE(bossSpeeds.size(), 3u);
    std::set<int> types;
    for (int k = 1; k <= UI_Config::compoundLevelConfig.maxLevel; ++k)
        types.insert(UI_Config::GetTurretData(UI_Config::GetCompoundLevelData(k)->turretId)->type);
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    std::set<int> drawTypes;
    for (const auto* list : {&UI_Config::freeGiftConfig.freeGifts_Super, &UI_Config::freeGiftConfig.freeGifts_Win,
                             &UI_Config::freeGiftConfig.freeGifts_UFO}) {
        EXPECT_FALSE(list->empty());
        for (const auto& g : *list) drawTypes.insert(g.drawType);
    }
    EXPECT_EQ(drawTypes, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(UI_Config::onlineAwardConfig.awardDatas.size(), 7u);
    EXPECT_EQ(UI_Config::signInConfig.signin.size(), 7u);
    // A daily task for every progress event the game submits.
    std::set<std::string> dailyEvents;
    for (const auto* t : UI_Config::taskList) dailyEvents.insert(t->type.rfind("turret", 0) == 0 ? "turret" : t->type);
    EXPECT_EQ(dailyEvents, (std::set<std::string>{"buyturret", "level", "look", "upgrade", "vanishEnemy", "turret"}));
    EXPECT_TRUE(std::any_of(UI_Config::achievesList.begin(), UI_Config::achievesList.end(),
                            [](const auto* a) { return a->daily == 2; }));
    EXPECT_EQ(UI_Config::festivalTaskList.size(), 1u);
}

} // namespace
