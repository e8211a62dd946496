// The shell on a headless scene: first start, the daily reset, online time and returns from the background.
#include "SaveWorld.h"

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

using game::UI_Config;
using game::UserData;

namespace {
class Shell : public savetest::ShellWorld {
protected:
    // Marks everything the daily reset clears, as a day of play would leave it.
    void PlayADay() {
        UserData::SetOnlineTime(500);
        UserData::SetDrawOnlineAward(0, 0, 1);
        UserData::SetDrawOnlineAward(1, 1, 1);
        UserData::SetAchiveProgress(7, 9);
        UserData::SetAchiveIsDraw(7, 1, 1);
        // Task 8 is the control: the daily reset must leave its progress alone while it clears
        // task 7.
        UserData::SetAchiveProgress(8, 9);
        UserData::SetShop_FreeBuy_Gold(1, 1);
        UserData::SetShop_FreeBuy_Jewel(0, 1);
        UserData::SetIsSign(1);
        UserData::SetIsLotto(1);
    }
};
} // namespace

// Boot runs start-up and one frame, and the expected state is spread over both: language and text
// nodes come from the start, the login day and the "CreatGift" stamp from the first frame's daily
// reset. The stamp equals the fixture's clock exactly, as the test does not move it.
TEST_F(Shell, FirstStartPicksEnglishMarksANewPlayerAndRunsTheDailyReset) {
    UI_Config& shell = Boot();
    EXPECT_TRUE(UI_Config::IsLoadedDone());
    EXPECT_EQ(&shell, UI_Config::instance);
    EXPECT_EQ(UserData::GetLang(), 1);
    EXPECT_EQ(UserData::GetIsNewPlayer(), 1);
    EXPECT_EQ(node->text(), "Big=Bonus") << "text nodes under the shell are filled at start-up";
    EXPECT_EQ(UserData::GetFirstGame(), 1);
    EXPECT_EQ(UserData::GetContinuousLoginDays(), 1);
    EXPECT_EQ(UserData::GetToday(), "2026-03-07");
    EXPECT_EQ(UserData::GetTodayTime("CreatGift"), "2026-03-07-10:00:00");
    EXPECT_TRUE(reports.empty()) << "no second-day report on the first day";
}

TEST_F(Shell, FirstStartOnANonEnglishDeviceUsesTheDefaultLanguage) {
    // The device language must be set before Boot, because the choice is made during start-up. It
    // is set back right after, since Platform holds it in static state that would otherwise reach
    // later tests.
    engine::Platform::SetSystemLanguage("Japanese");
    Boot();
    engine::Platform::SetSystemLanguage("");
    EXPECT_EQ(UserData::GetLang(), game::StaticData::defaultLang);
    EXPECT_EQ(UI_Config::GetTxt("title"), "Big=Bonus");
    EXPECT_EQ(UserData::GetIsNewPlayer(), 1);
}

// The two calls are not mirror images. Muting sets volume and time scale to 0 in any case; the
// counterpart restores time regardless but brings the volume back only if the player's sound
// setting is on at that moment.
TEST_F(Shell, MutePairFreezesTimeAndRestoresSoundOnlyWhenItIsOn) {
    Boot();
    UI_Config::IsPauseSound_True();
    EXPECT_EQ(engine::Platform::GetMasterVolume(), 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    UserData::CloseSound();
    UI_Config::IsPauseSound_False();
    EXPECT_EQ(engine::Platform::GetMasterVolume(), 0.0f) << "the player switched sound off";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    UserData::OpenSound();
    UI_Config::IsPauseSound_True();
    UI_Config::IsPauseSound_False();
    EXPECT_EQ(engine::Platform::GetMasterVolume(), 1.0f);
}

TEST_F(Shell, NewDayClearsDailyStateAndCountsConsecutiveDays) {
    Boot();
    store.SetInt("FirstLoginGame", 1); // the main screen ran its first sequence

    // Same day: a return from the background changes nothing.
    PlayADay();
    // Ten minutes later it is still 7 March, so the sign-in made by PlayADay has to survive.
    Away(600);
    EXPECT_TRUE(UserData::IsSign());
    EXPECT_EQ(UserData::GetFirstGame(), 1);

    // 47 hours after the last count: a new day that keeps the chain.
    clock.AdvanceSeconds(47 * 3600 - 600);
    // Moving the clock does nothing by itself. An absence of zero seconds is enough, because the
    // return from the background is what runs the day check.
    Away(0);
    EXPECT_FLOAT_EQ(UserData::GetOnlineTime(), 0);
    EXPECT_FALSE(UserData::IsDrawOnlineAward(0, 0));
    EXPECT_FALSE(UserData::IsDrawOnlineAward(1, 1));
    EXPECT_EQ(UserData::GetAchiveProgress(7), 0);
    EXPECT_FALSE(UserData::IsDrawAchive(7, 1));
    EXPECT_EQ(UserData::GetAchiveProgress(8), 9) << "achievements are not daily";
    EXPECT_EQ(UserData::GetShop_FreeBuy_Gold(1), 0);
    EXPECT_EQ(UserData::GetShop_FreeBuy_Jewel(0), 0);
    EXPECT_FALSE(UserData::IsSign());
    EXPECT_EQ(UserData::GetIsLotto(), 0);
    // The date went from 7 to 9 March, yet the chain goes on from 1 to 2. It is elapsed time that
    // decides and not the calendar: 47 hours are less than two full days, while the 49 hours
    // further down are more and set the count back to 1.
    EXPECT_EQ(UserData::GetContinuousLoginDays(), 2);
    EXPECT_EQ(UserData::GetToday(), "2026-03-09");
    EXPECT_EQ(reports, std::vector<std::string>{"PassDay:2"});
    EXPECT_EQ(UserData::GetIsNewPlayer(), 99999);

    // 49 hours later: the chain starts again, and the second-day report is not sent twice.
    clock.AdvanceHours(49);
    Away(0);
    EXPECT_EQ(UserData::GetContinuousLoginDays(), 1);
    EXPECT_EQ(reports.size(), 1u);
}

// Each boost loses the 500 seconds away and stops at zero: 300 and 500 both end at 0, 1000 at 500
// and 2000 at 1500. Away stores the "OffLine" stamp before the pause, and the absence is measured
// from it.
TEST_F(Shell, ReturnFromBackgroundRunsBoostsDownButNeverBelowZeroOrUp) {
    Boot();
    UserData::SetSteedUpTime(300);
    UserData::SetAutomaticMode(1000);
    UserData::SetDoubleGoldTime(500);
    UserData::SetDoubleHarmTime(2000);
    Away(500);
    EXPECT_FLOAT_EQ(UserData::GetSteedUpTime(), 0);
    EXPECT_FLOAT_EQ(UserData::GetAutomaticMode(), 500);
    EXPECT_FLOAT_EQ(UserData::GetDoubleGoldTime(), 0);
    EXPECT_FLOAT_EQ(UserData::GetDoubleHarmTime(), 1500);

    // The device clock was set back an hour while away: the absence counts as 0, not as -3600.
    Away(-3600);
    // Subtracting -3600 would have lengthened the boosts to 4100 and 5100 seconds.
    EXPECT_FLOAT_EQ(UserData::GetAutomaticMode(), 500);
    EXPECT_FLOAT_EQ(UserData::GetDoubleHarmTime(), 1500);
}

TEST_F(Shell, OnlineTimeGathersOnPhysicsTicksAndStopsWithEngineTime) {
    Boot();
    scene->RunFor(2.5f);
    const float counted = UserData::GetOnlineTime();
    // A range and not an exact value, because time is added tick by tick and the last part of the
    // 2.5 seconds may not be counted yet.
    EXPECT_GE(counted, 2.0f);
    EXPECT_LE(counted, 2.5f);

    // The time scale of 0 stops the physics ticks, so five seconds of frames add nothing to the
    // online time.
    UI_Config::IsPauseSound_True();
    scene->RunFor(5.0f);
    EXPECT_FLOAT_EQ(UserData::GetOnlineTime(), counted);
    UI_Config::IsPauseSound_False();
    scene->RunFor(1.5f);
    EXPECT_GT(UserData::GetOnlineTime(), counted);
}

TEST_F(Shell, TimeDifferencesInWholeSecondsAndDays) {
    Boot();
    // 90 minutes and 30 seconds are 5430 seconds. Days are whole days, so 47 hours count as 1, and
    // a stamp in the future gives a negative difference.
    const std::string ago = UI_Config::FormatTimeStamp(clock.Now().AddSeconds(-(90 * 60 + 30)));
    EXPECT_EQ(UI_Config::GetTimeDifference(ago), 5430);
    EXPECT_EQ(UI_Config::GetTimeDifference_Days(UI_Config::FormatTimeStamp(clock.Now().AddSeconds(-47 * 3600))), 1);
    EXPECT_EQ(UI_Config::GetTimeDifference(UI_Config::FormatTimeStamp(clock.Now().AddSeconds(30))), -30);
    // A stamp that does not parse counts from the 2011 default: long expired, never a crash.
    EXPECT_EQ(UI_Config::GetTimeDifference("not a time"),
              UI_Config::GetTimeDifference(UserData::defaultTimeStamp));
    // The form is right but the date does not exist. Falling back to the 2011 default gives about
    // 452 million seconds by the fixture's clock; rolling over to 1 March 2024 would give only
    // about 64 million, so the limit tells the two apart.
    EXPECT_GT(UI_Config::GetTimeDifference("2024-02-30-10:00:00"), 400000000);
}

TEST_F(Shell, StartsOnThePackagedTablesAndLanguage) {
    // Replaces the fixture's small tables with the packaged ones. It has to come before Boot,
    // which loads them.
    engine::Resources::SetRoot(BULWARK_ASSETS_DIR);
    Boot();
    EXPECT_TRUE(UI_Config::IsLoadedDone());
    EXPECT_FALSE(UI_Config::onlineAwardConfig.awardDatas.empty());
    EXPECT_FALSE(UI_Config::taskList.empty());
    EXPECT_EQ(UI_Config::OnTimeText(3725), "1\u00A0h\u00A02\u00A0m\u00A05\u00A0s");
    EXPECT_EQ(UserData::GetTunetableNum(), UI_Config::tunetableConfig.maxDialNum);
}
