// Save data on a fresh memory store: defaults, currencies, boosts, per-mode keys, counters and damage.
#include "SaveWorld.h"

#include <algorithm>
#include <limits>

using game::UserData;

namespace {
class SaveData : public savetest::StoreWorld {
protected:
    // Counts lines and not occurrences. Callers can put quotes into the search text to keep "Gold"
    // from matching "Gold_2".
    int LogsMentioning(const std::string& s) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(),
                                              [&](const std::string& l) { return l.find(s) != std::string::npos; }));
    }
};
} // namespace

TEST_F(SaveData, FreshStoreReadsTheDefaults) {
    EXPECT_EQ(UserData::GetGold(), 10000u);
    EXPECT_EQ(UserData::GetGold_2(), 10000u);
    EXPECT_EQ(UserData::GetJewel(), "0");
    EXPECT_EQ(UserData::GetRecentLevel(), 1);
    EXPECT_EQ(UserData::GetTurretCompoundLevel(), 1);
    EXPECT_EQ(UserData::GetTurretCompound_Item(4), 0);
    EXPECT_EQ(UserData::GetAwardBox(0), "-1/0");
    EXPECT_TRUE(UserData::GetAwardBoxSlot(0).IsEmpty());
    // The old default date is what makes a fresh store count as a new day in the next check.
    EXPECT_EQ(UserData::GetTodayTime("FreeBuy"), "2011-11-11-00:00:00");
    EXPECT_TRUE(UserData::IsPassDay());
    EXPECT_EQ(UserData::GetContinuousLoginDays(), 1);
    EXPECT_EQ(UserData::GetLang(), 1);
    EXPECT_TRUE(UserData::IsOpenSound());
    EXPECT_TRUE(UserData::IsOpenShake());
    for (int level : {UserData::GetTurretAttackLevel(), UserData::GetTurretPriceLevel(), UserData::GetAwardLevel(),
                      UserData::GetAttackCritRateLevel(), UserData::GetAttackCritVarLevel()})
        EXPECT_EQ(level, 1);
    EXPECT_FALSE(store.HasKey("Gold")) << "reads must not write";
}

// Levels come back inside what the game can reach; a win after a saved -3 stores 2, not -2.
TEST_F(SaveData, SavedLevelsAreClampedWhenRead) {
    struct Case {
        const char* key;
        int saved, read;
        // A plain function pointer is enough because the getters are static, so one table can
        // cover different keys.
        int (*get)();
    };
    // The cap comes from the loaded merge table, and 1000 stands in while no table is loaded.
    // Tests that boot the shell clear the tables when they end, so both situations have to work
    // here.
    const int top = game::UI_Config::compoundLevelConfig.maxLevel >= 1 ? game::UI_Config::compoundLevelConfig.maxLevel : 1000;
    const Case cases[] = {
        {"recentlevel", -3, 1, UserData::GetRecentLevel},
        {"recentlevel", 0, 1, UserData::GetRecentLevel},
        {"recentlevel", std::numeric_limits<int>::min(), 1, UserData::GetRecentLevel},
        {"recentlevel", std::numeric_limits<int>::max(), 1000000, UserData::GetRecentLevel},
        {"recentlevel", 57, 57, UserData::GetRecentLevel},
        {"recentlevel_2", -8, 1, UserData::GetModeAndLevel},
        {"TurretCompoundLevel", 0, 1, UserData::GetTurretCompoundLevel},
        {"TurretCompoundLevel", 99999, top, UserData::GetTurretCompoundLevel},
        {"TurretCompoundLevel_2", -1, 1, UserData::GetTurretCompoundLevel_2},
        {"TurretAttackLevel", std::numeric_limits<int>::min(), 1, UserData::GetTurretAttackLevel},
        {"TurretPriceLevel", -40, 1, UserData::GetTurretPriceLevel},
        {"AwardLevel", 0, 1, UserData::GetAwardLevel},
        {"AttackCritRateLevel", -2, 1, UserData::GetAttackCritRateLevel},
        {"AttackCritVarLevel", 7, 7, UserData::GetAttackCritVarLevel},
    };
    for (const Case& c : cases) {
        // Written straight to the store, so the value arrives as a damaged save would hold it and
        // the clamp in the getter is what gets tested.
        store.SetInt(c.key, c.saved);
        EXPECT_EQ(c.get(), c.read) << c.key << " = " << c.saved;
    }
    // An upgrade level above the upgrade's own maximum reads as that maximum.
    if (const game::UpgradeData* u = game::UI_Config::GetUpgradeData(1)) {
        // Runs only when upgrade 1 is present in the loaded tables. The limit then belongs to that
        // upgrade, so maxLevel + 50 reads as maxLevel.
        store.SetInt("TurretPriceLevel", u->maxLevel + 50);
        EXPECT_EQ(UserData::GetTurretPriceLevel(), u->maxLevel);
    }
    // Purchase counts have their floor at 0, while levels have it at 1.
    store.SetInt("BuyLevelSum_3", -7);
    EXPECT_EQ(UserData::GetBuyLevelSum(3), 0);
    store.SetInt("recentlevel", -3);
    UserData::SetRecentLevel(UserData::GetRecentLevel() + 1);
    EXPECT_EQ(store.GetInt("recentlevel"), 2);
}

// Spending the exact balance is allowed and leaves 0. One coin more is refused, and a refusal must
// leave the stored text as it was.
TEST_F(SaveData, GoldIsU64TextThatNeverWraps) {
    UserData::SetGold(500);
    EXPECT_TRUE(UserData::SubGold(500));
    EXPECT_EQ(UserData::GetGold(), 0u);
    UserData::SetGold(500);
    EXPECT_FALSE(UserData::SubGold(501));
    EXPECT_EQ(store.GetString("Gold"), "500");

    const uint64_t max = std::numeric_limits<uint64_t>::max();
    // Ten below the maximum plus 100 would wrap round to 89; the balance stays at the maximum
    // instead.
    UserData::SetGold(max - 10);
    UserData::AddGold(100);
    EXPECT_EQ(store.GetString("Gold"), "18446744073709551615");

    // The festival key was never written, so the addition starts from the default of 10000 and
    // stores 10005.
    UserData::AddGold_2(5);
    EXPECT_EQ(store.GetString("Gold_2"), "10005");
    EXPECT_EQ(UserData::GetGold(), max) << "the festival purse is a separate key";
}

// Jewels are stored as the shortest text that reads back to the same double. That is why the sum
// can be compared exactly: 0.1 + 0.2 is 0.30000000000000004 and must not come back as 0.3.
TEST_F(SaveData, JewelsAreShortestDoubleText) {
    UserData::SetJewel(150);
    EXPECT_EQ(store.GetString("jewel"), "150");
    UserData::SetJewel(0.5);
    EXPECT_EQ(store.GetString("jewel"), "0.5");
    UserData::SetJewel(0.1);
    UserData::AddJewel(0.2);
    EXPECT_EQ(UserData::GetJewelValue(), 0.1 + 0.2) << "the text reads back to the same double";
    UserData::SetJewel(5);
    EXPECT_FALSE(UserData::SubJewel(5.5));
    EXPECT_TRUE(UserData::SubJewel(5));
    EXPECT_EQ(UserData::GetJewel(), "0");
    // Every ordered comparison with NaN is false, so a bare "balance < amount" test would let this
    // purchase through.
    EXPECT_FALSE(UserData::SubJewel(std::numeric_limits<double>::quiet_NaN()));
}

// A value counts only if its whole text is valid: "12abc" is not read as 12, and gold cannot be
// negative. Bad entries fall back to the default of their own key, so damage to one leaves the
// others alone.
TEST_F(SaveData, DamagedValuesReadAsDefaultsAndAreLoggedOnce) {
    store.SetString("Gold", "12abc");
    store.SetString("Gold_2", "-5");
    store.SetString("time_FreeBuy", "2024-3-7 21:05");
    store.SetInt("lang", 9);
    store.SetString("AwardBox_2", "gift");
    EXPECT_EQ(UserData::GetGold(), 10000u);
    EXPECT_EQ(UserData::GetGold(), 10000u);
    EXPECT_EQ(UserData::GetGold_2(), 10000u);
    EXPECT_EQ(UserData::GetTodayTime("FreeBuy"), "2011-11-11-00:00:00");
    EXPECT_EQ(UserData::GetLang(), 1);
    EXPECT_TRUE(UserData::GetAwardBoxSlot(2).IsEmpty());
    // Gold was read twice but may be logged once. The quotes in the search text keep the line
    // about Gold_2 out of the count.
    EXPECT_EQ(LogsMentioning("\"Gold\""), 1);

    struct Case { const char* stored; const char* reads; };
    // "inf" and "nan" are texts a number parser may accept, and 1e400 is beyond the range of a
    // double, so non-finite results have to be refused as well as plain nonsense.
    for (const Case& c : {Case{"inf", "0"}, Case{"nan", "0"}, Case{"-inf", "0"}, Case{"1e400", "0"},
                          Case{"x", "0"}, Case{"", "0"}, Case{"12.5", "12.5"}}) {
        store.SetString("jewel", c.stored);
        EXPECT_EQ(UserData::GetJewel(), c.reads) << c.stored;
    }
    // The damaged balance reads as 0, so adding 3 stores 3 and repairs the key. Without that,
    // infinity plus any finite amount would remain infinity.
    store.SetString("jewel", "inf");
    UserData::AddJewel(3);
    EXPECT_EQ(store.GetString("jewel"), "3");
    UserData::AddJewel(std::numeric_limits<double>::infinity());
    UserData::AddJewel(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(store.GetString("jewel"), "3") << "a non-finite amount leaves the balance alone";

    store.SetFloat("SteedUpTime", std::numeric_limits<float>::infinity());
    EXPECT_EQ(UserData::GetSteedUpTime(), 0.0f) << "an endless boost reads as none";
    EXPECT_FALSE(UserData::SubSteedUpTime(1));
}

// Adding is capped at 3600: 3500 + 300 gives 3600 and not 3800, and a further addition changes
// nothing.
TEST_F(SaveData, BoostsCapOnAddAndStopAtZeroOnSub) {
    UserData::SetSteedUpTime(3500);
    UserData::AddSteedUpTime(300);
    EXPECT_FLOAT_EQ(UserData::GetSteedUpTime(), 3600);
    UserData::AddSteedUpTime(300);
    EXPECT_FLOAT_EQ(UserData::GetSteedUpTime(), 3600);

    // The result is true only while time is left afterwards. 30 - 10 leaves 20 and gives true; 4 -
    // 10 stops at 0, which is stored, and gives false. With nothing left, or with a negative
    // value, the call gives false and changes nothing.
    struct Case { float left, sub; bool result; float after; bool written; };
    for (const Case& c : {Case{30, 10, true, 20, true}, Case{4, 10, false, 0, true}, Case{0, 10, false, 0, false},
                          Case{-3, 1, false, -3, false}}) {
        store.DeleteAll();
        // Skipped for 0 so that the key stays absent. That row alone can show through HasKey that
        // no write took place; in the others this setter has already created the key.
        if (c.left != 0) UserData::SetAutomaticMode(c.left);
        EXPECT_EQ(UserData::SubAutomaticMode(c.sub), c.result) << c.left;
        EXPECT_FLOAT_EQ(UserData::GetAutomaticMode(), c.after) << c.left;
        EXPECT_EQ(store.HasKey("AutomaticMode"), c.written || c.left != 0) << c.left;
    }
}

TEST_F(SaveData, FestivalTwinsUseTheirOwnKeys) {
    // Unsuffixed calls such as SetRecentLevel follow the mode source, while the _2 methods address
    // the festival keys directly. In the festival mode a new level is also reported to the
    // statistics hook.
    UserData::SetModeSource([] { return game::StaticData::festivalID; });
    UserData::SetRecentLevel(5);
    EXPECT_EQ(store.GetInt("recentlevel_2"), 5);
    EXPECT_FALSE(store.HasKey("recentlevel"));
    EXPECT_EQ(UserData::GetRecentLevel(), 5);
    EXPECT_EQ(reports, std::vector<std::string>{"FestivalLevel:5"});

    // The suffix stands before the level: festival level 7 is BuyLevelSum_2_7. BuyLevelSum_2
    // already belongs to level 2 of the normal mode, so the two families must not be mixed up.
    UserData::AddBuyLevelSum_2(7);
    EXPECT_EQ(store.GetInt("BuyLevelSum_2_7"), 1);
    EXPECT_FALSE(store.HasKey("BuyLevelSum_2")) << "the normal mode's counter of level 2";
    UserData::SetFirstLoginGame();
    EXPECT_EQ(UserData::GetFirstLoginGame_2(), 1);
    EXPECT_EQ(UserData::GetFirstLoginGame(), 0);
    UserData::SetTurretCompound_Item_2(3, 9);
    EXPECT_EQ(store.GetInt("TurretCompound_Item_2_3"), 9);
    UserData::SetTurretCompoundLevel_2();
    EXPECT_EQ(store.GetInt("TurretCompoundLevel_2"), 2);

    // Back in the normal mode the same getter reads the other key, which is still at its default
    // of 1. GetModeAndLevel keeps reading the festival level, 5.
    UserData::SetModeSource(nullptr);
    EXPECT_EQ(UserData::GetRecentLevel(), 1);
    EXPECT_EQ(UserData::GetModeAndLevel(), 5);
    UserData::SetTurretCompoundLevel();
    EXPECT_EQ(reports.back(), "Turret:2");
}

// Read the results the other way round from the name: true means there is nothing to offer, and
// the false on the third call is the occasion. That call also draws new odds, and the seed makes
// the draw repeatable.
TEST_F(SaveData, RatingCountdownOffersTheThirdOccasionThenRedraws) {
    engine::Random::Shared().Seed(7);
    EXPECT_TRUE(UserData::IsRate());
    EXPECT_TRUE(UserData::IsRate());
    EXPECT_FALSE(UserData::IsRate());
    const int odds = UserData::GetRateOdds();
    EXPECT_GE(odds, 30);
    EXPECT_LE(odds, 99);

    // Once the player is marked as finished the answer is true straight away, without using up the
    // countdown.
    UserData::SetIsRate(1);
    EXPECT_TRUE(UserData::IsRate());
    EXPECT_EQ(UserData::GetRateOdds(), odds) << "a finished player uses up no occasion";
}

TEST_F(SaveData, AdvertisementMilestonesThreeFiveTenPerDay) {
    std::vector<int> reportedAt;
    for (int call = 1; call <= 11; ++call) {
        // Comparing the number of reports before and after each call records the calls that sent
        // one, so a report at the wrong count shows up even if the totals agree.
        const size_t before = reports.size();
        UserData::AddDayLookADSum("wheel");
        if (reports.size() != before) reportedAt.push_back(call);
    }
    EXPECT_EQ(reportedAt, (std::vector<int>{3, 5, 10}));
    EXPECT_EQ(reports, (std::vector<std::string>{"LookADSum:wheel_3", "LookADSum:wheel_5", "LookADSum:wheel_10"}));
    EXPECT_EQ(UserData::GetDayLookADSum("wheel"), 11);

    // The counter belongs to a day and a name. The first call of the next day restarts it at 1 and
    // not at 12, so the third call reaches the milestone of 3 again.
    clock.AdvanceDays(1);
    UserData::AddDayLookADSum("wheel");
    EXPECT_EQ(UserData::GetDayLookADSum("wheel"), 1);
    UserData::AddDayLookADSum("wheel");
    UserData::AddDayLookADSum("wheel");
    EXPECT_EQ(reports.back(), "LookADSum:wheel_3");
    EXPECT_EQ(UserData::GetDayLookADSum("gain"), 0) << "names count apart";
}

TEST_F(SaveData, DaysTasksAndAwardBoxes) {
    UserData::SetToday();
    EXPECT_FALSE(UserData::IsPassDay());
    // The day check looks for a different date and not a later one.
    clock.AdvanceDays(-1);
    EXPECT_TRUE(UserData::IsPassDay()) << "a clock set back also starts a new day";

    UserData::SetAwardBox(3, "2", "500");
    // A box is one text, type and amount joined by a slash; the slot getter splits it again. An
    // empty box has the type -1, as in "-1/0".
    EXPECT_EQ(UserData::GetAwardBox(3), "2/500");
    const UserData::AwardBoxSlot slot = UserData::GetAwardBoxSlot(3);
    EXPECT_EQ(slot.type, 2);
    EXPECT_EQ(slot.num, "500");
    UserData::ResetAwardBox(3);
    EXPECT_TRUE(UserData::GetAwardBoxSlot(3).IsEmpty());

    UserData::SetAchiveProgress(7, 12);
    UserData::SetAchiveIsDraw(7, 0, 1);
    UserData::SetAchiveIsDraw(7, 2, 1);
    UserData::SetAchiveIsPrompt(7, 0, 1);
    // The list holds one entry per reward step, so three entries clear the drawn flags 0 to 2.
    // Flags 0 and 2 were set above to check both ends.
    UserData::ResetTask(7, {"5", "10", "20"});
    EXPECT_EQ(UserData::GetAchiveProgress(7), 0);
    EXPECT_FALSE(UserData::IsDrawAchive(7, 0));
    EXPECT_FALSE(UserData::IsDrawAchive(7, 2));
    EXPECT_TRUE(UserData::IsPromptAchive(7, 0)) << "notice flags stay";

    // Moving on to the next sign-in reward also marks today as signed, so no separate SetIsSign
    // call is needed.
    UserData::AddSignIndex();
    EXPECT_EQ(UserData::GetSignIndex(), 1);
    EXPECT_TRUE(UserData::IsSign());
}
