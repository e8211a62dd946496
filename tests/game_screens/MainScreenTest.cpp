// Loading hand-over, the level strip, the daily opening sequence and the offline stamps, on the real
// play scene.
#include "PlayWorld.h"

#include "game/battle/CreateEnemy.h"
#include "game/battle/GameTra.h"
#include "game/data/StaticData.h"
#include "game/screens/UI_Loading.h"
#include "game/screens/UI_Main.h"
#include "game/screens/UI_NetWork.h"
#include "game/screens/UI_Prompt.h"
#include "game/screens/UI_Bottom.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

using game::UIID;
using game::UI_Main;
using game::UserData;
using play_test::PlayWorld;

// Time is read when the loading screen first appears and again at the hand-over, so the 2.0 s
// expectation covers the loading screen alone and not the frames before it.
TEST(Loading, HandsOverAfterAboutTwoSecondsAndTheLaterOfTheTwoLevelStartsWins) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.StepUntil([&] { return w.Shown(UIID::UI_Loading); }, 1.0f));
    double opened = w.Now();
    EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_Loading);
    // The controller's own start (0.5 s after creation) is already running under the loading screen.
    ASSERT_TRUE(w.ThroughLoading());
    double handedOver = w.Now();
    EXPECT_NEAR(handedOver - opened, 2.0, 0.1);
    EXPECT_FALSE(w.Shown(UIID::UI_Loading));
    EXPECT_TRUE(w.Shown(UIID::UI_Top));
    EXPECT_TRUE(w.Shown(UIID::UI_Bottom));
    EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_Main);
    EXPECT_TRUE(w.game().isMain);

    // The hand-over entered the normal mode again: the field is cleared and the level restarts, so every
    // enemy on the field afterwards was released by the later start.
    auto& tra = *game::GameTra::instance;
    // The count is taken one frame after the hand-over, before the restarted level has released
    // anything, so an enemy left from the first start would show up here as a non-zero count.
    w.Frame();
    EXPECT_EQ(game::GameTra::CountLive(tra.m_Enemy_Tra), 0);
    // The state must be Playing before the 4 s of releases are measured; a failed ASSERT stops
    // here because the enemy counts below would mean nothing in another state.
    w.Step(1.05f);
    ASSERT_EQ(w.game().gameState, game::GameState::Playing);
    w.Step(4.0f);
    auto& spawner = *game::CreateEnemy::instance;
    int live = game::GameTra::CountLive(tra.m_Enemy_Tra);
    EXPECT_GT(spawner.curEnemy, 0);
    // Survivors of the earlier start would be on the field without being part of the spawner's
    // present count, so more live enemies than releases would mean the field was not cleared.
    EXPECT_LE(live, spawner.curEnemy);
    EXPECT_EQ(w.game().level, 1);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

// Each saved level is written and OnInit_Level is called by hand, then every cell is compared with
// the level worked out for its position.
TEST(LevelStrip, ShowsTheNeighboursOfTheSavedLevelWithBossIconsAndHidesLevelsBelowOne) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    UI_Main& m = *UI_Main::instance;
    const int n = static_cast<int>(m.m_CurLevel_Tra->children().size());
    // An odd number of cells gives the saved level a middle one: with 5 cells and level 1, the
    // cells stand for -1, 0, 1, 2 and 3, and the first two must be hidden.
    ASSERT_EQ(n % 2, 1);
    const int table = static_cast<int>(game::UI_Config::levelConfig.levels.size());
    // Integer division makes this a multiple of the boss period that lies more than one whole
    // period past the table. With a table of 103 and a period of 5 it is (20 + 2) * 5 = 110, so
    // the strip is also checked where no table entry exists.
    const int pastEnd = (table / game::StaticData::randomBossLevelVar + 2) * game::StaticData::randomBossLevelVar;
    for (int L : {1, 2, pastEnd, pastEnd + 1}) {
        SCOPED_TRACE("saved level " + std::to_string(L));
        UserData::SetRecentLevel(L);
        m.OnInit_Level();
        for (int i = 0; i < n; ++i) {
            engine::GameObject* cell = m.m_CurLevel_Tra->GetChild(i);
            int level = L + i - n / 2;
            SCOPED_TRACE("cell " + std::to_string(i));
            // Levels start at 1, so a hidden cell is all there is to check and its icon children
            // are not looked at.
            if (level <= 0) {
                EXPECT_FALSE(cell->activeSelf());
                continue;
            }
            ASSERT_TRUE(cell->activeSelf());
            // Past the table a level is a boss level when it divides evenly by the period; inside
            // it the level's own type decides. The order of the test matters, as GetLevelData is
            // asked only for levels the table holds.
            bool boss = level > table ? level % game::StaticData::randomBossLevelVar == 0
                                      : game::UI_Config::GetLevelData(1, level)->levelType == 1;
            // Child 2 is the boss icon and child 1 the number; exactly one of them may be active
            // in a visible cell.
            EXPECT_EQ(cell->GetChild(2)->activeSelf(), boss);
            EXPECT_EQ(cell->GetChild(1)->activeSelf(), !boss);
            if (!boss) {
                EXPECT_EQ(PlayWorld::TextOf(cell->GetChild(1)), std::to_string(level));
            }
        }
    }
    // A lost boss level put the player back one level: the retry button stands until pressed.
    UserData::SetRecentLevel(4);
    UserData::SetIsAgainChallengeLevel(1);
    m.OnInit_Level();
    ASSERT_TRUE(m.m_StartBoss_Btn_Obj->activeSelf());
    // The button moves the saved level from 4 to 5 and clears the again-challenge mark, so the
    // button does not stay up for a challenge already taken.
    w.Tap(*m.m_StartBoss_Btn_Obj);
    EXPECT_FALSE(m.m_StartBoss_Btn_Obj->activeSelf());
    EXPECT_EQ(UserData::GetRecentLevel(), 5);
    EXPECT_FALSE(UserData::IsAgainChallengeLevel());
}

namespace {

// One launch: the first fields set up the saved data before the world is built, the last two say
// what the opening sequence must have reached 0.6 s after the hand-over.
struct DailyCase {
    const char* name;
    int firstLogin;        ///< UserData "first login" mark before the launch
    int secondsAway;       ///< since the "OffLine" stamp (-1: never stamped)
    bool signedToday;
    UIID firstPanel;       ///< the panel the sequence opens first (UI_Main: none)
    // Expected UI_Main::order at that moment: 1 once the offline step has opened its panel, 2 once
    // the sign-in step has, 3 when nothing was due and the sequence has run to its end.
    int orderThen;
};

} // namespace

TEST(DailyOpening, OfflineThenSignInOnlyWhenDueAndAtMostOncePerLaunch) {
    const DailyCase cases[] = {
        {"first game ever", 0, -1, false, UIID::UI_SignIn, 2},
        {"a later day", 1, 86400, false, UIID::UI_OffLine, 1},
        {"a short absence, signed in", 1, 10, true, UIID::UI_Main, 3},
    };
    for (const DailyCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld w;
        w.signedInToday = false;
        // The mark is left unset for the first-ever game, so the later check that it reads 1
        // proves for that row that the launch itself set it.
        if (c.firstLogin == 1) UserData::SetFirstLoginGame();
        if (c.secondsAway >= 0) {
            // The clock goes back, the stamp is written, and the clock goes forward by the same
            // amount. The launch then happens at the usual time with a stamp exactly secondsAway
            // old, such as 86400 s for one day.
            w.clock_.AdvanceSeconds(-c.secondsAway);
            UserData::SetTodayTime("OffLine");
            w.clock_.AdvanceSeconds(c.secondsAway);
        }
        // Both the day mark and the signed flag are written, and before Build, so that the launch
        // already finds today's sign-in done.
        if (c.signedToday) {
            UserData::SetToday();
            UserData::SetIsSign(1);
        }
        w.Build();
        engine::GameObject& offline = w.StubPanel(UIID::UI_OffLine, "UI_OffLine");
        engine::GameObject& signIn = w.StubPanel(UIID::UI_SignIn, "UI_SignIn");
        ASSERT_TRUE(w.ThroughLoading());
        UI_Main& m = *UI_Main::instance;
        // Order is still 0 right at the hand-over; the sequence starts within the following 0.6 s,
        // so checking the panel without that step would be too early.
        EXPECT_EQ(m.order, 0);
        w.Step(0.6f);
        EXPECT_EQ(game::UIManager::CurUIID(), c.firstPanel);
        EXPECT_EQ(m.order, c.orderThen);
        EXPECT_EQ(UserData::GetFirstLoginGame(), 1);
        if (c.firstPanel == UIID::UI_OffLine) {
            EXPECT_FALSE(signIn.activeSelf());
            // The offline panel's close continues with the sign-in step.
            game::UIManager::CloseUI(&offline);
            m.OnEveryDayFirstGame();
            EXPECT_TRUE(signIn.activeSelf());
        }
        // Reached with the panel open in the first two rows, directly or after the offline step.
        // The third row skips it, and all three must then meet at order 3.
        if (signIn.activeSelf()) {
            game::UIManager::CloseUI(&signIn);
            m.OnEveryDayFirstGame();
        }
        EXPECT_EQ(m.order, 3);
        EXPECT_FALSE(m.isStart);
        // Over for this launch: another call opens nothing.
        m.OnEveryDayFirstGame();
        EXPECT_FALSE(offline.activeSelf());
        EXPECT_FALSE(signIn.activeSelf());
    }
}

// Being signed in today leaves the opening sequence nothing to show, and the ASSERT on order 3
// makes sure it has ended. An offline panel seen later can therefore come only from a resume.
TEST(DailyOpening, PauseStampsBothModesAndAResumeAfterAnAbsenceOpensTheOfflinePanelUnlessAnAdvertWasShown) {
    PlayWorld w;
    UserData::SetToday();
    UserData::SetIsSign(1);
    w.Build();
    engine::GameObject& offline = w.StubPanel(UIID::UI_OffLine, "UI_OffLine");
    ASSERT_TRUE(w.ThroughLoading());
    w.Step(0.6f);
    ASSERT_EQ(UI_Main::instance->order, 3);

    // Moving the clock 5 s on makes a stamp written during launch differ from the present time, so
    // the equality below shows that this pause wrote both stamps.
    w.clock_.AdvanceSeconds(5);
    w.scene->SendApplicationPause(true);
    std::string now = game::UI_Config::GetTodayTime();
    EXPECT_EQ(UserData::GetTodayTime("OffLine"), now);
    // The normal mode uses the plain key, while the festival mode has its id appended, so the two
    // absences are kept apart.
    EXPECT_EQ(UserData::GetTodayTime("OffLine_" + std::to_string(game::StaticData::festivalID)), now);

    // The absence is 30 s over the minimum, long enough to open the panel. The advert flag is then
    // the only reason it stays closed.
    w.clock_.AdvanceSeconds(game::StaticData::compoundMinOffLine + 30);
    w.game().isLookingAD = true;
    w.scene->SendApplicationPause(false);
    EXPECT_FALSE(offline.activeSelf());

    w.game().isLookingAD = false;
    // A second pause and an equally long absence repeat the round with only the flag changed,
    // which pins the different outcome on the flag.
    w.scene->SendApplicationPause(true);
    w.clock_.AdvanceSeconds(game::StaticData::compoundMinOffLine + 30);
    w.scene->SendApplicationPause(false);
    EXPECT_TRUE(offline.activeSelf());

    // A short absence only moves the stamp.
    game::UIManager::CloseUI(&offline);
    w.scene->SendApplicationPause(true);
    w.clock_.AdvanceSeconds(3);
    w.scene->SendApplicationPause(false);
    EXPECT_FALSE(offline.activeSelf());
    // The pause stamp is 3 s old by now, so equality with the present time means the resume wrote
    // a new one.
    EXPECT_EQ(UserData::GetTodayTime("OffLine"), game::UI_Config::GetTodayTime());
}

TEST(MainScreen, ButtonsOfPanelsNotInTheSceneOpenNothingAndLeaveTheMainScreenCurrent) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    UI_Main& m = *UI_Main::instance;
    game::UI_Bottom& bar = *game::UI_Bottom::instance;
    // Each button is paired with the panel it asks for. The four boost buttons share one panel, so
    // they are tried or skipped together.
    const std::pair<engine::GameObject*, UIID> buttons[] = {
        {m.m_AutoMode_Btn_Obj, UIID::UI_AddTime},       {m.m_SpeedUp_Btn_Obj, UIID::UI_AddTime},
        {m.m_DoubleGold_Btn_Obj, UIID::UI_AddTime},     {m.m_DoubleHarm_Btn_Obj, UIID::UI_AddTime},
        {m.m_OnlineAward_Btn_Obj, UIID::UI_OnlineAward}, {m.m_AwardBox_Btn_Obj, UIID::UI_AwardBox},
        {m.m_Tunetable_Btn_Obj, UIID::UI_Tunetable},    {bar.m_Upgrade_Btn_Obj, UIID::UI_Upgrade},
        {bar.m_TurretShop_Btn_Obj, UIID::UI_TurretShop}, {bar.m_Achieve_Btn_Obj, UIID::UI_Achieve},
        {bar.m_Shop_Btn_Obj, UIID::UI_Shop},
    };
    int tried = 0;
    for (const auto& [button, id] : buttons) {
        // A panel that GetUi finds would really open, which would break the expectations below, so
        // its button is passed over.
        if (game::UIManager::GetUi(id)) continue; // built by now: its own tests cover it
        SCOPED_TRACE(button->name());
        ++tried;
        w.Tap(*button);
        EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_Main);
        EXPECT_EQ(bar.openType, game::UI_Bottom::OpenType::None) << "no tab is marked for a panel that never opened";
        EXPECT_TRUE(bar.m_BuyTurret_Btn_Obj->activeSelf());
    }
    // With every button passed over nothing was checked, so the test reports a skip and not a
    // pass.
    if (tried == 0) GTEST_SKIP() << "every panel these buttons open is in the scene";
    EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

TEST(MainScreen, BoostTickShowsTheTimeBeforeTheTickAndAppliesTheEffectUntilTheTimeRunsOut) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    UI_Main& m = *UI_Main::instance;
    // The two boosts are set apart on purpose: one has less than a single tick left, the other
    // outlasts the two frames, so ending the first must not end the second.
    UserData::SetSteedUpTime(0.01f);
    UserData::SetDoubleGoldTime(1.0f);
    w.Frame(2);
    // 0.01 s left and a 0.02 s tick: "00:00", 0 stored, ended at once.
    EXPECT_EQ(PlayWorld::TextOf(m.m_SpeedUp_Btn_Obj->GetChild(1)), "00:00");
    EXPECT_EQ(UserData::GetSteedUpTime(), 0.0f);
    // Only the label object is hidden; its last text stays readable, which is how \"00:00\" could
    // still be compared above.
    EXPECT_FALSE(m.m_SpeedUp_Btn_Obj->GetChild(1)->activeSelf());
    EXPECT_EQ(w.game().GameSpeed, 1.0f);
    EXPECT_EQ(w.game().doubleGoldVar, game::StaticData::doubleGoldVar);
    EXPECT_TRUE(m.m_DoubleGold_Btn_Obj->GetChild(1)->activeSelf());
    // 1.1 s is more than the whole second given to the gold boost, so it has run out and the
    // factor is back to 1.
    w.Step(1.1f);
    EXPECT_EQ(w.game().doubleGoldVar, 1);
    EXPECT_FALSE(m.m_DoubleGold_Btn_Obj->GetChild(1)->activeSelf());
    UserData::AddSteedUpTime(3600);
    w.Frame(2);
    // Minutes are not wrapped into hours.
    std::string shown = PlayWorld::TextOf(m.m_SpeedUp_Btn_Obj->GetChild(1));
    // 3600 s were added to an empty boost. The label shows the time before its tick, so it reads
    // 60:00 after one tick and 59:59 after a second; either may be the latest after two frames.
    EXPECT_TRUE(shown == "60:00" || shown == "59:59") << shown;
    EXPECT_EQ(w.game().GameSpeed, static_cast<float>(game::StaticData::steedUpVar));
}

TEST(NetworkPanel, CoversTheGameWhileOfflineShowsRetryAfterASecondAndAHalfAndLeavesWhenTheNetReturns) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    // Reachability is a static switch on the platform and not part of this world; the test turns
    // it back on near the end.
    engine::Platform::SetInternetReachable(false);
    auto* net = game::UIManager::OpenUI(UIID::UI_Network, UIID::UI_None);
    ASSERT_NE(net, nullptr);
    auto& panel = *game::UI_NetWork::instance;
    EXPECT_FALSE(panel.m_Refresh_Btn_Obj->activeSelf());
    // The rotation is copied by value, so the later comparison is against the starting pose and
    // not the moving one.
    glm::quat start = panel.m_LoadingImg_Obj->transform().localRotation();
    w.Step(1.0f);
    EXPECT_FALSE(panel.m_Refresh_Btn_Obj->activeSelf());
    EXPECT_NE(panel.m_LoadingImg_Obj->transform().localRotation(), start) << "the spinner turns";
    // Together with the first step this makes 1.6 s, just past the 1.5 s after which the retry
    // button appears; at 1.0 s it was still hidden.
    w.Step(0.6f);
    ASSERT_TRUE(panel.m_Refresh_Btn_Obj->activeSelf());
    w.Tap(*panel.m_Refresh_Btn_Obj);
    EXPECT_TRUE(w.Shown(UIID::UI_Network)) << "retrying without a connection changes nothing";
    // Other panels opened meanwhile stay below it.
    game::UI_Prompt::Show(1);
    w.Frame();
    // The prompt was opened after this panel, so being the last child of the parent shows that the
    // panel moved itself back to the end within a frame.
    EXPECT_EQ(panel.gameObject().parent()->children().back(), &panel.gameObject());
    engine::Platform::SetInternetReachable(true);
    // The panel closes by itself on the next frame, with no tap on the retry button.
    w.Frame();
    EXPECT_FALSE(w.Shown(UIID::UI_Network));
}

TEST(FestivalMode, BarsSwitchToTheFestivalGoldAndTabsAndTheLeaveButtonBringsTheNormalModeBack) {
    PlayWorld w;
    // The two balances are set before Build and differ in size, so the label tells at once which
    // one it shows: 1234 reads \"1.23K\" and 56 reads \"56\".
    UserData::SetGold(1234);
    UserData::SetGold_2(56);
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    auto& bar = *game::UI_Bottom::instance;
    EXPECT_EQ(bar.m_GoldNum_Text->text(), "1.23K");
    EXPECT_TRUE(bar.m_Upgrade_Btn_Obj->activeSelf());
    EXPECT_FALSE(bar.m_CloseFestival_Btn_Obj->activeSelf());
    // The path is kept as a copy, because the image's own sprite changes with the mode and is
    // compared with this one after the return.
    const std::string goldIcon = bar.m_Gold_Img->sprite.path;
    EXPECT_EQ(bar.m_BuyPrice_Img->sprite.path, goldIcon);

    w.game().OnGameMode(game::StaticData::festivalID);
    EXPECT_EQ(bar.m_GoldNum_Text->text(), "56");
    // The buy price is paid in the festival currency and shows its icon, as the counter does.
    EXPECT_NE(bar.m_Gold_Img->sprite.path, goldIcon);
    EXPECT_EQ(bar.m_BuyPrice_Img->sprite.path, bar.m_Gold_Img->sprite.path);
    EXPECT_FALSE(bar.m_Upgrade_Btn_Obj->activeSelf());
    EXPECT_TRUE(bar.m_FestivalTask_Btn_Obj->activeSelf());
    ASSERT_TRUE(bar.m_CloseFestival_Btn_Obj->activeSelf());
    EXPECT_FALSE(UI_Main::instance->m_Festival_Btn_Obj->activeSelf());
    // Festival payments come out of the festival gold; a shortfall names it.
    EXPECT_TRUE(bar.SubGold(50));
    // Paying 50 from 56 leaves 6 festival gold, while the normal 1234 stays as it was.
    EXPECT_EQ(UserData::GetGold_2(), 6u);
    EXPECT_EQ(UserData::GetGold(), 1234u);
    // 7 is one more than the 6 left, so the payment is refused and the prompt carries the festival
    // currency's text.
    EXPECT_FALSE(bar.SubGold(7));
    EXPECT_EQ(game::UI_Prompt::instance->m_Prompt_Info_Text->text(), game::UI_Config::GetTxt("txt_prompt_info_5"));

    w.Tap(*bar.m_CloseFestival_Btn_Obj);
    EXPECT_EQ(w.game().mode, game::StaticData::festivalID) << "the curtain comes first";
    // The tap only starts the change; the mode is still the festival right after it and is back to
    // 1 within 0.55 s.
    w.Step(0.55f);
    EXPECT_EQ(w.game().mode, 1);
    EXPECT_EQ(bar.m_GoldNum_Text->text(), "1.23K");
    EXPECT_TRUE(bar.m_Upgrade_Btn_Obj->activeSelf());
    EXPECT_FALSE(bar.m_CloseFestival_Btn_Obj->activeSelf());
    EXPECT_EQ(bar.m_BuyPrice_Img->sprite.path, goldIcon);
}

TEST(MainScreen, TheLevelBannerLeavesTheBossButtonFree) {
    PlayWorld w;
    UserData::SetIsAgainChallengeLevel(1); // replaying the level before a boss: the boss button is up
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    UI_Main& m = *UI_Main::instance;
    m.OnShow_LevelPrompt();
    w.Step(0.3f); // the banner has popped to its full size
    ASSERT_TRUE(m.m_StartBoss_Btn_Obj->activeInHierarchy());
    ASSERT_TRUE(m.m_LevelPrompt_Obj->activeInHierarchy());
    // Both rectangles are taken in canvas coordinates, so they can be intersected although the two
    // objects may have different parents.
    auto bounds = [](const engine::GameObject* o) { return o->GetComponent<engine::RectTransform>()->canvasBounds(); };
    const engine::UiRect overlap = bounds(m.m_LevelPrompt_Obj).Intersect(bounds(m.m_StartBoss_Btn_Obj));
    // The area is zero as soon as one side is, so edges that merely touch still pass.
    EXPECT_EQ(overlap.size.x * overlap.size.y, 0.0f);
}

TEST(MainScreen, OnlineBadgeShowsExactlyWhileAnAwardIsDueAndUntakenAndTheWheelBadgeFollowsTodaysFreeSpin) {
    const auto& awards = game::UI_Config::onlineAwardConfig.awardDatas;
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    // The first award is due and was never taken.
    UserData::SetOnlineTime(static_cast<float>(awards.at(0).time) + 5);
    // Entries 1 and 2 are read below with unchecked indexing, so at least three awards must be
    // configured.
    ASSERT_GE(awards.size(), 3u);
    UI_Main& m = *UI_Main::instance;
    engine::GameObject* badge = m.m_OnlineAward_Btn_Obj->GetChild(0);
    engine::GameObject* countDown = m.m_OnlineAward_Btn_Obj->GetChild(1);
    w.Step(0.1f);
    EXPECT_TRUE(badge->activeSelf()) << "due at launch and untaken";
    // Play time stands 5 s past the first award. With awards at 60 and 300 s that is 65, leaving
    // 300 - 60 - 5 = 235 s to the second.
    const float toSecond = static_cast<float>(awards[1].time - awards[0].time) - 5;
    // Play time not yet saved (under a second) counts too.
    const std::string shown = PlayWorld::TextOf(countDown);
    // The 0.1 s step is already gone from the count, and up to a second more may be missing, so
    // the texts for both amounts are accepted.
    EXPECT_TRUE(shown == game::UI_Config::GetTimeText_Minute(toSecond - 0.1f) ||
                shown == game::UI_Config::GetTimeText_Minute(toSecond - 1.1f))
        << shown;
    UserData::SetDrawOnlineAward(0, 0, 1);
    w.Step(0.1f);
    EXPECT_FALSE(badge->activeSelf()) << "taken";
    // The second comes due while the screen is open.
    UserData::SetOnlineTime(static_cast<float>(awards[1].time) - 0.5f);
    // The award was 0.5 s away: after 0.3 s it is not due yet, and after 0.4 s more it is 0.2 s
    // overdue and the badge must light.
    w.Step(0.3f);
    EXPECT_FALSE(badge->activeSelf());
    w.Step(0.4f);
    EXPECT_TRUE(badge->activeSelf());
    // The same 0.2 s of overrun is taken off the gap between the second and third award.
    const float toThird = static_cast<float>(awards[2].time - awards[1].time) - 0.2f;
    const std::string next = PlayWorld::TextOf(countDown);
    EXPECT_TRUE(next == game::UI_Config::GetTimeText_Minute(toThird) ||
                next == game::UI_Config::GetTimeText_Minute(toThird - 1.0f))
        << "the count-down names the next award: " << next;
    // Past every award: no count-down, and the badge follows what is left untaken.
    UserData::SetOnlineTime(static_cast<float>(awards.back().time) + 10);
    w.Step(0.1f);
    EXPECT_FALSE(countDown->activeSelf());
    // Every award is marked taken, which leaves the badge no reason to show even though all of
    // them are due.
    for (int i = 0; i < static_cast<int>(awards.size()); ++i) UserData::SetDrawOnlineAward(i, 0, 1);
    w.Step(0.1f);
    EXPECT_FALSE(badge->activeSelf()) << "never lit at 00:00 once everything is taken";

    engine::GameObject* wheelBadge = m.m_Tunetable_Btn_Obj->GetChild(1);
    EXPECT_EQ(wheelBadge->activeSelf(), UserData::IsTunetableLotto());
    UserData::SetIsLotto(1);
    // The wheel badge is given 2.1 s to follow the used spin, where the award badge was checked
    // after 0.1 s.
    w.Step(2.1f);
    EXPECT_FALSE(wheelBadge->activeSelf());
}
