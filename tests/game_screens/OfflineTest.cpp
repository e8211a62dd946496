// Offline earnings on the real play scene: the main screen's check at launch and on resume, the cap,
// a clock set back, both modes' stamps, the single and the doubled claim through the gain panel.
#include "PlayWorld.h"

#include "engine/ui/UiImage.h"
#include "game/data/StaticData.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_Gain.h"
#include "game/rewards/UI_OffLine.h"
#include "game/screens/UI_Main.h"
#include "game/services/GameAdvert.h"

#include <gtest/gtest.h>

#include <limits>

using game::StaticData;
using game::UI_Config;
using game::UI_OffLine;
using game::UIID;
using game::UserData;
using play_test::PlayWorld;

namespace {

const std::string kFestivalKey = "OffLine_" + std::to_string(StaticData::festivalID);

// A returning player who has signed in today, last seen `away` seconds ago (negative: the clock was
// set back since).
void StampAway(PlayWorld& w, int away, const std::string& key = "OffLine") {
    UserData::SetFirstLoginGame();
    UserData::SetToday();
    UserData::SetIsSign(1);
    w.clock_.AdvanceSeconds(-away);
    UserData::SetTodayTime(key);
    w.clock_.AdvanceSeconds(away);
}

// Through loading and the daily opening step, with time for a panel to finish its zoom.
void Launch(PlayWorld& w) {
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    w.Step(1.0f);
}

uint64_t Gold() { return UserData::IsFestivalMode() ? UserData::GetGold_2() : UserData::GetGold(); }

// Confirms the gain panel and returns the gold it paid.
uint64_t Collect(PlayWorld& w) {
    EXPECT_TRUE(w.Shown(UIID::UI_Gain));
    const uint64_t before = Gold();
    w.Step(0.25f);
    w.Tap(*game::UI_Gain::instance->m_Confirm_Btn_Obj);
    w.Step(1.0f);
    return Gold() - before;
}

struct AwayCase {
    const char* name;
    int away;        ///< seconds since the stamp at launch
    bool panel;      ///< the offline panel opens
    int paidSeconds; ///< seconds of gold it offers
    bool notice;     ///< the cap notice is shown
};

const AwayCase kAway[] = {
    {"ExactlyTheMinimumOpensNothing", StaticData::compoundMinOffLine, false, 0, false},
    {"OneSecondMorePaysEverySecond", StaticData::compoundMinOffLine + 1, true, StaticData::compoundMinOffLine + 1, false},
    {"ExactlyTheCapIsPaidWithoutNotice", StaticData::compoundMaxOffLine, true, StaticData::compoundMaxOffLine, false},
    {"TwiceTheCapPaysTheCap", 2 * StaticData::compoundMaxOffLine, true, StaticData::compoundMaxOffLine, true},
    {"ClockSetBackOpensNothing", -3600, false, 0, false},
};

class OfflineAtLaunch : public testing::TestWithParam<AwayCase> {};

TEST_P(OfflineAtLaunch, TheCheckOpensThePanelOnlyForALongerAbsenceAndRenewsTheStamp) {
    const AwayCase& c = GetParam();
    PlayWorld w;
    StampAway(w, c.away);
    Launch(w);
    ASSERT_EQ(w.Shown(UIID::UI_OffLine), c.panel);
    if (!c.panel) {
        EXPECT_EQ(UserData::GetTodayTime("OffLine"), UI_Config::GetTodayTime()) << "the next absence counts from now";
        EXPECT_EQ(game::UI_Main::instance->order, 3) << "the opening sequence went on";
        return;
    }
    UI_OffLine& o = *UI_OffLine::instance;
    EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_OffLine);
    const uint64_t rate = UI_Config::GetOfflineGold();
    const uint64_t single = rate * static_cast<uint64_t>(c.paidSeconds);
    EXPECT_EQ(o.offLineTime, static_cast<uint64_t>(c.paidSeconds));
    EXPECT_EQ(o.goldNum, single);
    EXPECT_EQ(o.m_AwardNum_Text_1->text(), "+" + UI_Config::OnNumConversions(single, 2));
    EXPECT_EQ(o.m_AwardNum_Text_2->text(), "+" + UI_Config::OnNumConversions(single * 2, 2));
    EXPECT_EQ(o.m_Info_Obj->activeSelf(), c.notice);
    if (c.notice) {
        EXPECT_EQ(PlayWorld::TextOf(o.m_Info_Obj),
                  UI_Config::Replace(UI_Config::GetTxt("m_Info_Obj"), "%n", "4")) << "the cap in whole hours";
    }
    EXPECT_EQ(w.game().GameSpeed, 0.0f) << "the panel covers the field";

    w.clock_.AdvanceSeconds(20);
    w.Tap(*o.m_Draw_Btn_Obj);
    EXPECT_FALSE(w.Shown(UIID::UI_OffLine));
    EXPECT_EQ(UserData::GetTodayTime("OffLine"), UI_Config::GetTodayTime()) << "stamped at the claim";
    EXPECT_EQ(game::UI_Main::instance->order, 3) << "the claim continued the opening sequence";
    EXPECT_EQ(Collect(w), single);
    EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_Main);
    EXPECT_GT(w.game().GameSpeed, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Away, OfflineAtLaunch, testing::ValuesIn(kAway),
                         [](const testing::TestParamInfo<AwayCase>& i) { return std::string(i.param.name); });

TEST(Offline, TheReturnButtonPaysTheSingleAmountAndAStampAheadOfTheClockPaysTheCap) {
    PlayWorld w;
    StampAway(w, 600);
    Launch(w);
    ASSERT_TRUE(w.Shown(UIID::UI_OffLine));
    const uint64_t single = UI_OffLine::instance->goldNum;
    w.Tap(*UI_OffLine::instance->m_Return_Btn_Obj);
    EXPECT_EQ(Collect(w), single);

    // Opened without the check (the panel's own opener) while the stamp lies ahead of the clock.
    w.clock_.AdvanceSeconds(3600);
    UserData::SetTodayTime("OffLine");
    w.clock_.AdvanceSeconds(-7200);
    game::UI_Main::instance->OnClick_OpenOffline_Btn();
    ASSERT_TRUE(w.Shown(UIID::UI_OffLine));
    w.Step(0.5f);
    EXPECT_EQ(UI_OffLine::instance->offLineTime, uint64_t(StaticData::compoundMaxOffLine));
    EXPECT_TRUE(UI_OffLine::instance->m_Info_Obj->activeSelf());
}

// The festival mode keeps its own stamp and its own gold.
TEST(Offline, OnResumeInTheFestivalModeTheFestivalStampCountsAndFestivalGoldIsPaid) {
    PlayWorld w;
    StampAway(w, 10);
    Launch(w);
    ASSERT_FALSE(w.Shown(UIID::UI_OffLine));
    w.game().OnGameMode(StaticData::festivalID);
    w.Step(1.5f);
    w.scene->SendApplicationPause(true); // stamps both modes
    w.clock_.AdvanceSeconds(900);
    UserData::SetTodayTime("OffLine"); // the normal stamp is fresh: only the festival one is old
    w.scene->SendApplicationPause(false);
    ASSERT_TRUE(w.Shown(UIID::UI_OffLine));
    w.Step(0.5f);
    UI_OffLine& o = *UI_OffLine::instance;
    EXPECT_EQ(o.offLineTime, 900u);
    EXPECT_EQ(o.m_GoldAward_Img_1->sprite, game::GameAward::instance->m_Award_Sprites_2[2]);
    EXPECT_EQ(o.m_GoldAward_Img_2->sprite, game::GameAward::instance->m_MaxGold_Sprites[1]);
    const uint64_t normal = UserData::GetGold();
    const uint64_t single = o.goldNum;
    w.Tap(*o.m_Draw_Btn_Obj);
    EXPECT_EQ(UserData::GetTodayTime(kFestivalKey), UI_Config::GetTodayTime());
    EXPECT_EQ(Collect(w), single);
    EXPECT_EQ(UserData::GetGold(), normal) << "the normal balance is untouched";
}

TEST(Offline, TheDoubleClaimPaysTwiceAfterTheAdvertAndWithoutOneThePanelStays) {
    PlayWorld w;
    StampAway(w, 10);
    Launch(w);
    w.scene->SendApplicationPause(true);
    w.clock_.AdvanceSeconds(1200);
    w.scene->SendApplicationPause(false);
    ASSERT_TRUE(w.Shown(UIID::UI_OffLine));
    w.Step(0.5f);
    UI_OffLine& o = *UI_OffLine::instance;

    w.Tap(*o.m_DoubleDraw_Btn_Obj); // no advert has loaded
    EXPECT_TRUE(w.Shown(UIID::UI_Prompt));
    EXPECT_TRUE(w.Shown(UIID::UI_OffLine)) << "both choices stay";

    w.adverts_.CompleteInitialize();
    ASSERT_TRUE(w.StepUntil([&] { return !w.adverts_.PendingLoads().empty(); }, 120.0f));
    w.adverts_.PendingLoads().front()->DeliverLoaded();
    w.Frame();
    ASSERT_TRUE(game::GameAdvert::instance->IsLookAD());
    const uint64_t single = o.goldNum;
    w.Tap(*o.m_DoubleDraw_Btn_Obj);
    engine::ScriptedRewardedAdvert& ad = *w.adverts_.adverts().front();
    ASSERT_EQ(ad.showRequests(), 1);
    ad.DeliverOpening();
    ad.DeliverUserEarnedReward();
    ad.DeliverClosed();
    ASSERT_TRUE(w.StepUntil([&] { return w.Shown(UIID::UI_Gain); }, 2.0f));
    EXPECT_FALSE(w.Shown(UIID::UI_OffLine));
    EXPECT_EQ(Collect(w), single * 2);
}

// Past the largest gold amount the offer holds at it, and the amount text keeps every digit.
TEST(Offline, AnAmountBeyondSixtyFourBitsHoldsAtTheLargestAndIsPaidToTheLastDigit) {
    PlayWorld w;
    StampAway(w, 2 * StaticData::compoundMaxOffLine);
    UserData::SetRecentLevel(2000000000); // the offline rate itself is held at the largest amount
    Launch(w);
    ASSERT_TRUE(w.Shown(UIID::UI_OffLine));
    UI_OffLine& o = *UI_OffLine::instance;
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(o.goldNum, kMax);
    EXPECT_EQ(o.m_AwardNum_Text_2->text(), o.m_AwardNum_Text_1->text()) << "doubling holds at the largest too";
    UserData::SetGold(0);
    w.Tap(*o.m_DoubleDraw_Btn_Obj); // no advert: nothing
    w.Tap(*o.m_Draw_Btn_Obj);
    EXPECT_EQ(game::UI_Gain::instance->awardNum, "18446744073709551615");
    Collect(w);
    EXPECT_EQ(UserData::GetGold(), kMax);
}

} // namespace
