// Rewarded adverts on the real scene: loading with retry delays, showing, and the half-second grant.
#include "ServicesWorld.h"

#include "engine/core/Time.h"
#include "game/data/UserData.h"

#include <gtest/gtest.h>

using services_test::ServicesWorld;

namespace {

// Two adverts loaded, as the game keeps them.
void LoadTwo(ServicesWorld& w) {
    // The first call answers the advert created at initialisation; the second runs frames until
    // the follow-up load appears. A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(w.LoadNext());
    ASSERT_TRUE(w.LoadNext());
    ASSERT_EQ(w.advert->rewardNum, 2);
    ASSERT_TRUE(w.advert->IsLookAD());
}

} // namespace

TEST(GameAdvert, WithNoAdvertReadyARequestPromptsGrantsNothingAndLoadsAtTheNextTick) {
    // The third argument builds the interface; without it w.prompt stays null.
    ServicesWorld w(true, {}, true);
    ASSERT_FALSE(w.prompt->gameObject().activeSelf());
    ASSERT_EQ(w.Created(), 1u) << "initialisation creates the first advert at once";
    w.Advert(0).DeliverFailedToLoad();
    w.Run(0.5f); // the retry waits 2 s
    ASSERT_EQ(w.Created(), 1u);

    int granted = 0;
    w.advert->ShowRequestRewardBasedVideo("AwardBoxDraw", [&] { ++granted; });
    EXPECT_TRUE(w.prompt->gameObject().activeSelf());
    EXPECT_EQ(w.prompt->m_Prompt_Info_Text->text(), "No video available right now");
    // About 1.5 s of the retry wait is left, so a creation within 0.05 s can only come from the
    // request.
    w.Run(0.05f);
    EXPECT_EQ(w.Created(), 2u) << "a request with nothing ready cuts the retry wait short";
    EXPECT_EQ(w.Advert(0).showRequests(), 0);
    w.Advert(1).DeliverLoaded();
    // The advert that arrives late must not serve the earlier request: nothing is shown or granted
    // even after 3 s.
    w.Run(3);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(w.analytics.Named("Show_Advert").empty());
    EXPECT_TRUE(w.analytics.Named("Advert_Reward").empty());
}

// Each order gets a fresh world, so counts, analytics and the daily sum start from nothing. The
// grant needs both events, and its half second starts at whichever comes second.
TEST(GameAdvert, EarnedAndClosedInEitherOrderGrantOnceHalfASecondAfterTheSecond) {
    for (bool earnedFirst : {true, false}) {
        SCOPED_TRACE(earnedFirst ? "earned, then closed" : "closed, then earned");
        ServicesWorld w;
        LoadTwo(w);
        int granted = 0;
        w.advert->ShowRequestRewardBasedVideo("offline_Double", [&] { ++granted; });
        engine::ScriptedRewardedAdvert& shown = w.Advert(0);
        ASSERT_EQ(shown.showRequests(), 1);
        EXPECT_EQ(w.Analytics("Show_Advert"), std::vector<std::string>{"Advert=offline_Double"});

        shown.DeliverOpening();
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game is muted and frozen under the advert";
        if (earnedFirst) shown.DeliverUserEarnedReward();
        else shown.DeliverClosed();
        // The earned screen is still up until it is closed: no battle runs behind it.
        EXPECT_EQ(engine::Time::timeScale(), earnedFirst ? 0.0f : 1.0f);
        // Far longer than the half-second delay, so a grant started by the first event alone would
        // show up here.
        w.Run(2);
        EXPECT_EQ(granted, 0) << "one event alone grants nothing";
        if (earnedFirst) shown.DeliverClosed();
        else shown.DeliverUserEarnedReward();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);

        w.Run(0.45f);
        EXPECT_EQ(granted, 0);
        // Together 0.55 s after the second event; the check at 0.45 s and this one enclose the
        // half second.
        w.Run(0.1f);
        EXPECT_EQ(granted, 1);
        shown.DeliverUserEarnedReward(); // a repeated event must not pay twice
        w.Run(2);
        EXPECT_EQ(granted, 1);
        EXPECT_EQ(w.Analytics("Advert_Reward"), std::vector<std::string>{"Advert=offline_Double"});
        EXPECT_EQ(game::UserData::GetDayLookADSum("offline_Double"), 1);
    }
}

TEST(GameAdvert, ClosingWithoutEarningGrantsNothingAndCountsNoMilestone) {
    ServicesWorld w;
    LoadTwo(w);
    int granted = 0;
    // Plays one full show, with or without the reward, then refills the list so that the next
    // round again starts with two adverts.
    auto watch = [&](bool earn) {
        ASSERT_TRUE(w.RunUntil([&] { return w.advert->IsLookAD(); }, 10));
        // The platform keeps every advert it created while the game's list moves up after a show,
        // so the front one is looked up by address. It is advert 0 in the first round and advert 1
        // in the second.
        const size_t front = [&] {
            for (size_t i = 0; i < w.Created(); ++i)
                if (w.advert->reward_List[0].get() == &w.Advert(i)) return i;
            return size_t(0);
        }();
        w.advert->ShowRequestRewardBasedVideo("FreeLotto", [&] { ++granted; });
        engine::ScriptedRewardedAdvert& shown = w.Advert(front);
        shown.DeliverOpening();
        if (earn) shown.DeliverUserEarnedReward();
        shown.DeliverClosed();
        // Outlasts the half-second grant, so the counts are settled when the round returns.
        w.Run(1);
        // Keep two loaded: answer the replacement load.
        ASSERT_TRUE(w.LoadNext());
    };
    watch(true);
    // This show is reported in Show_Advert but pays nothing. The four rounds therefore end with
    // four shows, three rewards and a milestone only on the last one.
    watch(false);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    watch(true);
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(game::UserData::GetDayLookADSum("FreeLotto"), 2);
    EXPECT_TRUE(w.analytics.Named("LookADSum").empty()) << "the early close is not the third advert";
    watch(true);
    EXPECT_EQ(w.Analytics("LookADSum"), std::vector<std::string>{"LookADSum=FreeLotto_3"});
    EXPECT_EQ(w.Analytics("Advert_Reward").size(), 3u);
    EXPECT_EQ(w.Analytics("Show_Advert").size(), 4u);
}

TEST(GameAdvert, FailedLoadsRetryAfterTwoFourAndEightSecondsAndASuccessAfterOne) {
    ServicesWorld w;
    std::vector<double> delays;
    // Answers the newest advert, then measures the time until another is created. The clock is
    // read after the answer, because the wait starts there.
    auto answerAndTime = [&](bool loaded) {
        const size_t n = w.Created();
        if (loaded) w.Advert(n - 1).DeliverLoaded();
        else w.Advert(n - 1).DeliverFailedToLoad();
        const double from = w.Now();
        ASSERT_TRUE(w.RunUntil([&] { return w.Created() > n; }, 100));
        delays.push_back(w.Now() - from);
    };
    answerAndTime(false);
    answerAndTime(false);
    answerAndTime(false);
    answerAndTime(true);
    // Each failure in a row doubles the wait: 2, 4, 8. The load that follows brings it down to 1 s
    // instead of going on to 16.
    const std::vector<double> expected{2, 4, 8, 1};
    ASSERT_EQ(delays.size(), expected.size());
    // Creation is noticed only at a frame boundary, hence the tolerance.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 0.05) << "retry " << i;
    EXPECT_EQ(w.advert->rewardNum, 1);
}

// Plain doubling would make the seventh wait 2^7 = 128 s. The sixth already reaches 2^6 = 64, and
// the seventh must stay there; the 100 s limit would also run out on a wait of 128.
TEST(GameAdvert, SevenFailuresInARowWaitSixtyFourSeconds) {
    ServicesWorld w;
    for (int i = 0; i < 6; ++i) {
        const size_t n = w.Created();
        w.Advert(n - 1).DeliverFailedToLoad();
        ASSERT_TRUE(w.RunUntil([&] { return w.Created() > n; }, 100));
    }
    const size_t n = w.Created();
    w.Advert(n - 1).DeliverFailedToLoad();
    const double from = w.Now();
    ASSERT_TRUE(w.RunUntil([&] { return w.Created() > n; }, 100));
    EXPECT_NEAR(w.Now() - from, 64.0, 0.05);
}

TEST(GameAdvert, AfterAShowOneReplacementIsLoadedAndTheSecondAdvertMovesToTheFront) {
    ServicesWorld w;
    LoadTwo(w);
    // Longer than the 1 s wait after a successful load, so a third load would have been created by
    // now if one were due.
    w.Run(5);
    ASSERT_EQ(w.Created(), 2u) << "no more than two are kept";
    // Kept by address, so the later checks prove that this very advert moved up and was not
    // replaced by a new one.
    engine::ScriptedRewardedAdvert* second = &w.Advert(1);

    w.advert->ShowRequestRewardBasedVideo("Main_AddJewel", [] {});
    w.Advert(0).DeliverOpening();
    w.Advert(0).DeliverUserEarnedReward();
    w.Advert(0).DeliverClosed();
    // The platform still lists the advert after the game has discarded it, which is why its state
    // can be read here.
    EXPECT_TRUE(w.Advert(0).destroyed());
    EXPECT_EQ(w.advert->rewardNum, 1);
    EXPECT_EQ(w.advert->reward_List[0].get(), second);
    EXPECT_TRUE(w.advert->IsLookAD()) << "the second advert can be shown at once";

    ASSERT_TRUE(w.LoadNext());
    w.Run(5);
    EXPECT_EQ(w.Created(), 3u);
    EXPECT_EQ(w.advert->rewardNum, 2);
    EXPECT_EQ(w.advert->reward_List[0].get(), second);
    EXPECT_EQ(w.advert->reward_List[1].get(), &w.Advert(2));
}

TEST(GameAdvert, AFailedShowReportsDiscardsAndRetriesWithoutCallingBack) {
    ServicesWorld w;
    LoadTwo(w);
    int granted = 0;
    w.advert->ShowRequestRewardBasedVideo("UpdateEquip", [&] { ++granted; });
    w.Advert(0).DeliverOpening();
    // Opening comes first on purpose: it freezes the game, and the failure has to undo that
    // without any close event.
    w.Advert(0).DeliverFailedToShow();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a failed advert must not leave the game frozen";
    EXPECT_EQ(w.Analytics("Advert_FailShow"), std::vector<std::string>{"Advert=UpdateEquip"});
    EXPECT_EQ(w.advert->rewardNum, 1);
    const double from = w.Now();
    // Adverts 0 and 1 exist already, so the third creation is the replacement. Its wait is the 2 s
    // of a first failure, not the 1 s that follows a load.
    ASSERT_TRUE(w.RunUntil([&] { return w.Created() == 3; }, 10));
    EXPECT_NEAR(w.Now() - from, 2.0, 0.05) << "a failed show counts as a failure for the delay";
    EXPECT_EQ(granted, 0);
}
