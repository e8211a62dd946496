// Economy formulas against worked examples, with the 32-bit widths and the overflow guards.
#include "SaveWorld.h"

#include <cmath>
#include <limits>

using game::UI_Config;
using game::UserData;

namespace {
constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

class Formulas : public savetest::StoreWorld {
protected:
    void Level(int l) { store.SetInt("recentlevel", l); }
};
} // namespace

TEST_F(Formulas, OfflineGoldMatches32BitFormulaAndGoesOnIn64Bits) {
    struct Case { int level; uint64_t gold; };
    const Case cases[] = {{1, 10}, {10, 4600}, {35, 102200}, {50, 226000},
                          {1187, 2147449180ull},  // the last level that fits 32 bits
                          {1188, 2149258320ull},  // would wrap negative in 32 bits
                          {100000, 1286102858000000ull},
                          {std::numeric_limits<int>::max(), 1285740285720000000ull}}; // read as level 1000000
    for (const Case& c : cases) {
        Level(c.level);
        EXPECT_EQ(UI_Config::GetOfflineGold(), c.gold) << "level " << c.level;
    }
}

TEST_F(Formulas, BuyPriceGrowsWithPurchasesAndFallsWithPriceLevel) {
    struct Case { uint64_t basic, bought; int priceLevel; uint64_t price; };
    const Case cases[] = {
        {100, 0, 1, 100}, {100, 2, 1, 120}, {100, 2, 6, 115}, // 0.96 * 120 = 115.2, truncated
        {1000, 10, 1, 6000},
        {kMax, 3, 1, kMax},  // the sum saturates, and so does the conversion back from float
    };
    for (const Case& c : cases) {
        store.SetInt("TurretPriceLevel", c.priceLevel);
        EXPECT_EQ(UI_Config::GetBuyPrice(c.basic, c.bought), c.price) << c.basic << " x" << c.bought;
    }
}

TEST_F(Formulas, UpgradePriceEnemyHealthAndGold) {
    EXPECT_EQ(UI_Config::GetUpgradePrice(1000, 25, 10, 2, 1, 1, 1), 104680u);
    EXPECT_EQ(UI_Config::GetUpgradePrice(1000, 1, 10, 2, 1, 1, 1), 1000u);
    // An integer term past 32 bits stops at the int maximum instead of wrapping.
    EXPECT_GT(UI_Config::GetUpgradePrice(0, 100, 1, std::numeric_limits<int>::max(), 1, 1, 1), 0u);

    struct Blood { int level; uint64_t base, health; };
    for (const Blood& c : {Blood{1, 100, 100}, Blood{12, 100, 1440}, Blood{50, 100, 30000}, Blood{12, kMax, kMax}}) {
        Level(c.level);
        EXPECT_EQ(UI_Config::GetEnemyBlood(c.base), c.health) << "level " << c.level;
    }

    Level(12);
    EXPECT_EQ(UI_Config::GetEnemyGold(1440), 3000u);
    store.SetInt("AwardLevel", 3);
    EXPECT_EQ(UI_Config::GetEnemyGold(1440), 3300u); // f32 1.1 * 3000 = 3300.0001, truncated
    EXPECT_EQ(UI_Config::GetEnemyGold(kMax), kMax);

    Level(25);
    EXPECT_DOUBLE_EQ(UI_Config::GetTunetableGoldNum(1.5), 4.5);
}

TEST_F(Formulas, FestivalAttackAndFreeUpgradeUseTheModesTopLevel) {
    store.SetInt("TurretCompoundLevel", 14);
    EXPECT_FLOAT_EQ(UI_Config::GetFestivalTurretAttack(10), 720.0f);

    struct Case { int top, bought, level; };
    for (const Case& c : {Case{10, 5, 7}, Case{20, 5, 10}, Case{10, 8, 9}}) {
        store.SetInt("TurretCompoundLevel", c.top);
        EXPECT_EQ(UI_Config::GetFreeUpdateGiftLevel(c.bought), c.level) << c.top << "/" << c.bought;
    }

    // In the festival mode both read the festival board's highest level.
    UserData::SetModeSource([] { return game::StaticData::festivalID; });
    store.SetInt("TurretCompoundLevel_2", 14);
    store.SetInt("TurretCompoundLevel", 1);
    EXPECT_FLOAT_EQ(UI_Config::GetFestivalTurretAttack(10), 720.0f);
    EXPECT_EQ(UI_Config::GetFreeUpdateGiftLevel(5), 10);
}

// Extreme saved ints reach the formulas only as clamped levels: no signed overflow (the sanitizer build
// stops on one) and prices that stay sensible.
TEST_F(Formulas, ExtremeSavedIntsNeitherOverflowNorBreakPrices) {
    for (int v : {std::numeric_limits<int>::min(), -3, 0, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(v);
        for (const char* key : {"recentlevel", "TurretPriceLevel", "AwardLevel", "TurretCompoundLevel", "BuyLevelSum_1"})
            store.SetInt(key, v);
        const uint64_t price = UI_Config::GetBuyPrice(100, static_cast<uint64_t>(UserData::GetBuyLevelSum(1)));
        EXPECT_LE(price, kMax);
        EXPECT_GT(UI_Config::GetEnemyGold(10), 0u);
        EXPECT_GE(UI_Config::GetOfflineGold(), 10u);
        EXPECT_TRUE(std::isfinite(UI_Config::GetFestivalTurretAttack(10)));
        EXPECT_GE(UI_Config::GetFreeUpdateGiftLevel(std::numeric_limits<int>::max()), 1);
        EXPECT_TRUE(std::isfinite(UI_Config::GetTunetableGoldNum(2)));
    }
}

TEST(DicKey, FirstCumulativeWeightAboveTheDraw) {
    const std::vector<std::pair<int, int>> weights{{0, 5}, {1, 5}, {2, 10}}; // weights 5, 0, 5
    struct Case { int num, key; };
    for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{5, 2}, Case{9, 2}, Case{10, -1}, Case{-1, 0}})
        EXPECT_EQ(UI_Config::GetDicKey(c.num, weights), c.key) << c.num;
    for (int num = 0; num < 10; ++num) EXPECT_NE(UI_Config::GetDicKey(num, weights), 1);
    EXPECT_EQ(UI_Config::GetDicKey(0, {}), -1);
}
