// Analytics reports: both services fed the same event, the extra events, the second-day report and
// start-up.
#include "ServicesWorld.h"

#include "game/data/UI_Config.h"
#include "game/data/UserData.h"

#include <gtest/gtest.h>

using engine::RecordingAnalyticsSink;
using engine::RecordingAttributionSink;
using services_test::ServicesWorld;

namespace {

using A = RecordingAnalyticsSink::Event;
using B = RecordingAttributionSink::Event;

} // namespace

// Calls each report on its own and compares the complete event lists of both sinks, so a missing,
// extra or reordered event fails as well as a wrong value.
TEST(StatisticData, ReportsReachBothServicesWithTheSameNameParameterAndValue) {
    ServicesWorld w;
    // Start-up has sent events of its own; they are dropped here.
    w.analytics.events.clear();
    w.attribution.events.clear();
    // One report call with what each service must receive. Analytics keeps a value as a string or
    // an integer, while attribution takes only strings in a parameter map, so int64_t 1 on one
    // side is "1" on the other.
    struct Case {
        std::function<void()> report;
        std::vector<A> analytics;
        std::vector<B> attribution;
    };
    using S = game::StatisticData;
    // Level 26 sends a second event named after the level and level 25 does not, so the pair shows
    // that the extra event belongs to certain levels only. For jewels the source and the amount
    // are joined: "Shop_FreeJewel_3" and 150 give "Shop_FreeJewel_3_150".
    const std::vector<Case> cases{
        {[] { S::OnStatistic_LevelWin(26); },
         {{"GameLevel", "Win", std::string("level_26")}, {"GameLevel_26", "level", std::string("1")}},
         {{"GameLevel", {{"Win", "level_26"}}}, {"GameLevel_26", {{"level", "1"}}}}},
        {[] { S::OnStatistic_LevelWin(25); }, {{"GameLevel", "Win", std::string("level_25")}},
         {{"GameLevel", {{"Win", "level_25"}}}}},
        // The daily free spin is reported with the jewel spins; integer values travel as "1".
        {[] { S::OnStatistic_TunetableLotto(2); }, {{"TunetableLotto", "jewelLotto", int64_t{1}}},
         {{"TunetableLotto", {{"jewelLotto", "1"}}}}},
        {[] { S::OnStatistic_TunetableLotto(0); }, {{"TunetableLotto", "freeLotto", int64_t{1}}},
         {{"TunetableLotto", {{"freeLotto", "1"}}}}},
        {[] { S::OnStatistic_GetJewelSum("Shop_FreeJewel_3", 150); },
         {{"GetJewel", "GetJewel", std::string("Shop_FreeJewel_3_150")}},
         {{"GetJewel", {{"GetJewel", "Shop_FreeJewel_3_150"}}}}},
        {[] { S::OnStatistic_OnClick_Rate(0); }, {{"OnClick_Rate", "Rate", std::string("Rate_0")}},
         {{"OnClick_Rate", {{"Rate", "Rate_0"}}}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        w.analytics.events.clear();
        w.attribution.events.clear();
        cases[i].report();
        EXPECT_EQ(w.analytics.events, cases[i].analytics);
        EXPECT_EQ(w.attribution.events, cases[i].attribution);
    }
}

TEST(StatisticData, ReachingTurretLevelTenThroughSaveDataSendsTheFixedLevelEventAfterIt) {
    ServicesWorld w;
    // A new save starts at level 1, so eight calls reach 9 and the call under test is the one that
    // arrives at 10.
    for (int i = 1; i < 9; ++i) game::UserData::SetTurretCompoundLevel();
    ASSERT_EQ(game::UserData::GetTurretCompoundLevel(), 9);
    w.analytics.events.clear();
    game::UserData::SetTurretCompoundLevel();
    // Comparing whole vectors also fixes the order: the general Turret event first, then
    // CompoundLevel_10.
    EXPECT_EQ(w.analytics.events, (std::vector<A>{{"Turret", "CompoundLevel", std::string("level_10")},
                                                  {"CompoundLevel_10", "level", std::string("1")}}));
}

TEST(StatisticData, TheSecondDayReportSendsTheLevelToAnalyticsAndTheTurretLevelToAttribution) {
    ServicesWorld w;
    w.store.SetInt("FirstLoginGame", 1);
    w.store.SetInt("IsNewPlayer", 1);
    // The two levels differ, 7 and 4, so a report that mixed them up between the services would be
    // caught.
    w.store.SetInt("recentlevel", 7);
    w.store.SetInt("TurretCompoundLevel", 4);
    // The report hangs on the date: the clock moves to the next day and FreshData then notices the
    // change.
    w.clock.AdvanceDays(1);
    game::UI_Config::FreshData();
    EXPECT_EQ(w.analytics.Named("PassDay"), (std::vector<A>{{"PassDay", "Day_2", std::string("GameLevel7")}}));
    std::vector<B> passDay;
    // Only PassDay events are compared, so other attribution events do not matter here.
    for (const auto& e : w.attribution.events)
        if (e.name == "PassDay") passDay.push_back(e);
    EXPECT_EQ(passDay, (std::vector<B>{{"PassDay", {{"Day_2", "CompoundLevel4"}}}}));
    // On the third day the count must still be one.
    w.clock.AdvanceDays(1);
    game::UI_Config::FreshData();
    EXPECT_EQ(w.analytics.Named("PassDay").size(), 1u) << "once in a player's life";
}

TEST(StatisticData, StartUpStartsAttributionWithTheSettingsAndSendsFirstEventOnTheFirstGameOnly) {
    for (int firstGame : {1, 2}) {
        SCOPED_TRACE(firstGame);
        // The callback runs after the components are added but before the first frame, so the
        // value is in the store when they start.
        ServicesWorld v(true, [&] { engine::SettingsStore::Current().SetInt("firstGame", firstGame); });
        EXPECT_EQ(v.attribution.initCalls, 1);
        EXPECT_EQ(v.attribution.startCalls, 1);
        EXPECT_EQ(v.attribution.appId, "com.example.bulwark");
        if (firstGame == 1) {
            EXPECT_EQ(v.analytics.events, (std::vector<A>{{"FirstEvent", "Game", int64_t{1}}}));
            EXPECT_EQ(v.attribution.events, (std::vector<B>{{"FirstEvent", {{"Game", "1"}}}}));
        } else {
            // A later game sends no analytics at start-up, although attribution is still
            // initialised and started, as checked above for both runs.
            EXPECT_TRUE(v.analytics.events.empty());
        }
    }
}
