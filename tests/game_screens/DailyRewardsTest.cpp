// The daily reasons to come back, played on the real scene: sign-in, online awards, the wheel, tasks and
// achievements, and the festival ladder.
#include "PlayWorld.h"

#include "engine/services/RecordingAnalyticsSink.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/board/Compound_Item.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/rewards/UI_Achieve.h"
#include "game/rewards/UI_Achieve_Item.h"
#include "game/rewards/UI_FestivalTask.h"
#include "game/rewards/UI_FestivalTask_Item.h"
#include "game/rewards/UI_Gain.h"
#include "game/rewards/UI_OnlineAward.h"
#include "game/rewards/UI_OnlineAward_Item.h"
#include "game/rewards/UI_SignIn.h"
#include "game/rewards/UI_SignIn_Item.h"
#include "game/rewards/UI_Tunetable.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Main.h"
#include "game/screens/UI_Prompt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using game::UI_Config;
using game::UIID;
using game::UIManager;
using game::UserData;
using play_test::PlayWorld;

/// The gain panel waits for its confirmation: press it, then let the credit land.
void TakeGain(PlayWorld& w) {
    // The first second lets the gain panel come up after a draw or a spin, the second lets the
    // confirmed reward reach the balance. Balances must therefore be read before the draw and
    // compared after this call.
    w.Step(1.0f);
    ASSERT_TRUE(w.Shown(UIID::UI_Gain)) << "the reward is presented";
    w.Tap(*game::UI_Gain::instance->m_Confirm_Btn_Obj);
    w.Step(1.0f);
}

// A day change is played as a return to the application: the clock moves a full 86400 s first, so
// that OnResume already sees the new date.
void NextDay(PlayWorld& w) {
    w.clock_.AdvanceSeconds(86400);
    UI_Config::OnResume();
}

// Reads the object's own flag and not its parents', so a mark can be checked whatever its panel
// does. A null object counts as inactive, which means an EXPECT_FALSE on it also passes when the
// object is missing.
bool Active(const engine::GameObject* o) { return o && o->activeSelf(); }

/// Opens a panel and lets its entrance finish, as a player would before pressing anything on it.
void Open(PlayWorld& w, UIID id) {
    UIManager::OpenUI(id, UIID::UI_None);
    w.Step(1.0f);
}
/// Presses a button that opens a panel, then lets the panel's entrance finish.
void TapOpen(PlayWorld& w, const engine::GameObject& button) {
    w.Tap(button);
    w.Step(1.0f);
}

// The day on offer depends only on the number of sign-ins so far, not on the calendar: it is that
// number modulo 7, plus 1. Each case signs in by the button, reopens the panel on the same day,
// then signs in on the next day by closing it.
TEST(SignIn, SeventhDayWrapsTheCycleAndAMissedDayDoesNotResetIt) {
    struct Case {
        const char* name;
        int saved;         // sign-ins so far
        int daysAway;      // days from the last sign-in to this one
        int today;         // 1-based day of the cycle offered today
    };
    // 13 % 7 = 6 gives day 7. 3 % 7 = 3 gives day 4, although three days have passed since the
    // last sign-in.
    const Case cases[] = {{"day 7 of the second cycle", 13, 1, 7}, {"after two missed days", 3, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld w;
        // The open sign-in and the earlier ones are set before Build, so the scene starts from
        // them.
        w.signedInToday = false;
        for (int i = 0; i < c.saved; ++i) UserData::AddSignIndex();
        w.Build();
        ASSERT_TRUE(w.ThroughLoading());
        // The start of the world already counts as one day away: a case with 1 adds nothing, a
        // case with 3 moves the clock two days, 172800 s.
        w.clock_.AdvanceSeconds(86400 * (c.daysAway - 1));
        UI_Config::OnResume();
        w.Step(1.5f);
        ASSERT_EQ(UIManager::CurUIID(), UIID::UI_SignIn) << "the daily opening shows the calendar";
        game::UI_SignIn& s = *game::UI_SignIn::instance;
        for (int i = 0; i < 7; ++i) {
            auto* cell = s.m_SignIn_List_Obj->GetChild(i)->GetComponent<game::UI_SignIn_Item>();
            // The loop counts from 0 and today from 1. For today = 4, cells 0 to 2 carry the
            // received mark and cell 3 the today mark.
            EXPECT_EQ(Active(cell->m_Prompt_Obj), i < c.today - 1) << "received mark of day " << i + 1;
            EXPECT_EQ(Active(cell->m_Today_Img_Obj), i == c.today - 1) << "today mark of day " << i + 1;
        }
        const game::SignInData* rec = UI_Config::GetSignInData(c.today);
        ASSERT_NE(rec, nullptr);
        const double jewels = UserData::GetJewelValue();
        const uint64_t gold = UserData::GetGold();
        w.Tap(*s.m_SignIn_Btn_Obj);
        EXPECT_FALSE(w.Shown(UIID::UI_SignIn));
        w.Step(1.0f);
        EXPECT_EQ(UserData::GetSignIndex(), c.saved + 1);
        EXPECT_TRUE(UserData::IsSign());
        // Type 1 is jewels and must match the table's amount exactly. The other branch only asks
        // that gold grew, so the first reward of a tested day has to be jewels or gold.
        if (rec->itemType[0] == 1) {
            EXPECT_DOUBLE_EQ(UserData::GetJewelValue(), jewels + std::stod(rec->num[0]));
        } else {
            EXPECT_GT(UserData::GetGold(), gold);
        }

        // Opened again today: the signed-in notice, no button, and closing grants nothing.
        Open(w, UIID::UI_SignIn);
        // s was taken before the panel closed and is used again here, so the test relies on the
        // panel object outliving its closing.
        EXPECT_TRUE(Active(s.m_SignedIn_Text_Obj));
        EXPECT_FALSE(Active(s.m_SignIn_Btn_Obj));
        const double after = UserData::GetJewelValue();
        w.Tap(*s.m_Return_Btn_Obj);
        w.Step(1.0f);
        EXPECT_EQ(UserData::GetSignIndex(), c.saved + 1);
        EXPECT_DOUBLE_EQ(UserData::GetJewelValue(), after);

        // The next day the cycle goes on; after day 7 it starts again with nothing marked.
        NextDay(w);
        Open(w, UIID::UI_SignIn);
        // The index of the next cell, from 0. After 14 sign-ins it is 14 % 7 = 0, so no cell is
        // marked received; after 4 it is 4, with cells 0 to 3 marked.
        const int next = (c.saved + 1) % 7;
        for (int i = 0; i < 7; ++i) {
            auto* cell = s.m_SignIn_List_Obj->GetChild(i)->GetComponent<game::UI_SignIn_Item>();
            EXPECT_EQ(Active(cell->m_Prompt_Obj), i < next);
            EXPECT_EQ(Active(cell->m_Today_Img_Obj), i == next);
        }
        // Closing while today is open signs in, exactly like the button.
        w.Tap(*s.m_Return_Btn_Obj);
        EXPECT_EQ(UserData::GetSignIndex(), c.saved + 2);
    }
}

// Hours are used only if 3600 divides the time, then minutes if 60 does, otherwise seconds. 5400
// leaves 1800 over an hour but is 90 whole minutes; 90 leaves 30 over a minute and stays in
// seconds.
TEST(OnlineAward, UnlockLabelsUseTheLargestUnitThatDividesTheTime) {
    PlayWorld w;
    w.Build(); // the language is loaded
    const struct {
        int seconds;
        const char* key;
        const char* n;
    } cases[] = {{30, "txt_onlineaward_sec", "30"},   {60, "txt_onlineaward_min", "1"},
                 {90, "txt_onlineaward_sec", "90"},   {300, "txt_onlineaward_min", "5"},
                 {3600, "txt_onlineaward_hour", "1"}, {5400, "txt_onlineaward_min", "90"},
                 {7200, "txt_onlineaward_hour", "2"}};
    // The expected label is built from the text key and the number, so the test holds whatever the
    // loaded language's wording is.
    for (const auto& c : cases)
        EXPECT_EQ(game::UI_OnlineAward_Item::GetUnlockLabel(c.seconds), UI_Config::GetText(c.key, c.n)) << c.seconds << " s";
}

TEST(OnlineAward, RowsUnlockWhileOpenTakeEachRewardOnceAndTheDailyResetLocksThemAgain) {
    // A reference to the shared table, not a copy, so it can be taken before Build; its size is
    // checked only afterwards.
    const auto& awards = UI_Config::onlineAwardConfig.awardDatas;
    PlayWorld w;
    w.Build();
    ASSERT_GE(awards.size(), 2u);
    ASSERT_TRUE(w.ThroughLoading());
    // 1.5 s short of the first row. TapOpen uses up one second for the entrance, which leaves
    // about half a second in which the row is still locked and can be tapped in vain.
    UserData::SetOnlineTime(static_cast<float>(awards[0].time) - 1.5f);
    TapOpen(w, *game::UI_Main::instance->m_OnlineAward_Btn_Obj);
    ASSERT_EQ(UIManager::CurUIID(), UIID::UI_OnlineAward);
    game::UI_OnlineAward& panel = *game::UI_OnlineAward::instance;
    // Rows are fetched by child index, which must match the order of the award table.
    auto row = [&](int i) { return panel.m_Item_List_Tra->GetChild(i)->GetComponent<game::UI_OnlineAward_Item>(); };
    ASSERT_EQ(static_cast<int>(panel.m_Item_List_Tra->children().size()), static_cast<int>(awards.size()));
    EXPECT_EQ(PlayWorld::TextOf(&row(0)->m_Award_Info_Obj->gameObject()), game::UI_OnlineAward_Item::GetUnlockLabel(awards[0].time));
    EXPECT_FALSE(row(0)->isUnlock);
    w.Tap(*row(0)->m_Award_Obj_0);
    EXPECT_FALSE(UserData::IsDrawOnlineAward(0, 0)) << "a locked row gives nothing";
    w.Step(1.0f);
    EXPECT_TRUE(row(0)->isUnlock) << "unlocked on the tick that reaches its time, without reopening";
    EXPECT_TRUE(Active(row(0)->m_Draw_Btn_Obj));

    const uint64_t gold = UserData::GetGold();
    w.Tap(*row(0)->m_Award_Obj_0);
    // The first index is the row, the second the reward in it: 0 is free, 1 needs an
    // advertisement. The reward is marked as taken by the tap itself, before the gain panel is
    // confirmed.
    EXPECT_TRUE(UserData::IsDrawOnlineAward(0, 0));
    TakeGain(w);
    EXPECT_GT(UserData::GetGold(), gold);
    EXPECT_TRUE(Active(row(0)->m_AlreadyDraw_Info_Obj_0));
    EXPECT_TRUE(Active(row(0)->m_FreeDraw_Btn_Obj)) << "the advertisement reward of the row stays";
    const uint64_t once = UserData::GetGold();
    // The gain panel's round may or may not leave the award panel open, so it is reopened only if
    // it is gone.
    if (!w.Shown(UIID::UI_OnlineAward)) Open(w, UIID::UI_OnlineAward);
    w.Tap(*row(0)->m_Award_Obj_0);
    w.Step(1.5f);
    EXPECT_FALSE(w.Shown(UIID::UI_Gain));
    EXPECT_EQ(UserData::GetGold(), once) << "taken once";
    // No advert is ready: nothing is taken.
    if (!w.Shown(UIID::UI_OnlineAward)) Open(w, UIID::UI_OnlineAward);
    w.Tap(*row(0)->m_Award_Obj_1);
    w.Step(1.0f);
    EXPECT_FALSE(UserData::IsDrawOnlineAward(0, 1));

    // Across the daily reset: play time from 0, every row locked and untaken.
    UserData::SetOnlineTime(static_cast<float>(awards[1].time) + 1);
    // Play time now stands one second past the second row's mark. Without the reset two rows would
    // show as unlocked, which gives the checks below their meaning.
    NextDay(w);
    // Under one second and not exactly 0, as play time may already be counting again.
    EXPECT_LT(UserData::GetOnlineTime(), 1.0f);
    EXPECT_FALSE(UserData::IsDrawOnlineAward(0, 0));
    Open(w, UIID::UI_OnlineAward);
    // -1 stands for no row reached yet; 0 would mean the first row.
    EXPECT_EQ(panel.curUnlockID, -1);
    for (int i = 0; i < static_cast<int>(awards.size()); ++i) EXPECT_FALSE(row(i)->isUnlock);
}

// Replaces the wheel's weights for one scope and puts them back at its end, because the table is
// shared by all tests. Create it after Build, so that the loaded table is the one changed, and
// keep the pool's size and order as they are while it lives.
struct OddsScope {
    std::vector<int> saved;
    explicit OddsScope(const std::vector<int>& odds) {
        for (auto& d : UI_Config::tunetableConfig.awardPool) {
            saved.push_back(d.odds);
            // The new weights are looked up by prize id, while the old ones are saved by position
            // in the pool. The vector needs an entry for every id in the pool; the index is not
            // checked.
            d.odds = odds[static_cast<size_t>(d.id)];
        }
    }
    ~OddsScope() {
        for (size_t i = 0; i < saved.size(); ++i) UI_Config::tunetableConfig.awardPool[i].odds = saved[i];
    }
};

// Each set of weights is drawn many times and the set of results compared as a whole, so a
// forbidden segment fails the test and so does a missing one.
TEST(Wheel, WeightedDrawSkipsZeroWeightsAndNothingSpinsWithoutAnyWeight) {
    PlayWorld w;
    w.Build();
    const struct {
        std::vector<int> odds;
        std::vector<int> allowed;
    } cases[] = {{{0, 0, 10, 0, 0, 0}, {2}}, {{5, 0, 0, 0, 0, 5}, {0, 5}}, {{0, 0, 0, 0, 0, 0}, {-1}}};
    for (const auto& c : cases) {
        OddsScope scope(c.odds);
        std::set<int> seen;
        // With the weights 5 and 5 each draw is an even choice, so 200 draws practically cannot
        // miss either segment. When all weights are 0 the sole answer is -1, meaning no prize.
        for (int i = 0; i < 200; ++i) seen.insert(game::UI_Tunetable::DrawPrize());
        EXPECT_EQ(seen, std::set<int>(c.allowed.begin(), c.allowed.end()));
    }
}

TEST(Wheel, TheFreeSpinStopsOnTheDrawnSegmentAndPaysItsPrize) {
    // Segment 1 (jewels) and segment 3 of the packaged wheel, forced by their weights.
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        PlayWorld w;
        w.Build();
        ASSERT_TRUE(w.ThroughLoading());
        // One weight of 1 among zeros leaves segment n as the only possible draw, so the stopping
        // angle and the prize can be predicted.
        std::vector<int> odds(6, 0);
        odds[static_cast<size_t>(n)] = 1;
        OddsScope scope(odds);
        TapOpen(w, *game::UI_Main::instance->m_Tunetable_Btn_Obj);
        game::UI_Tunetable& wheel = *game::UI_Tunetable::instance;
        ASSERT_TRUE(Active(wheel.m_FreeLotto_Btn_Obj_2));
        EXPECT_FALSE(Active(wheel.m_FreeLotto_Btn_Obj_1)) << "only the free spin while it is there";
        const double jewels = UserData::GetJewelValue();
        w.Tap(*wheel.m_FreeLotto_Btn_Obj_2);
        // The free spin is spent when the wheel starts, not when it stops; a quit in between does
        // not give it back.
        EXPECT_FALSE(UserData::IsTunetableLotto());
        EXPECT_TRUE(wheel.isSpin);
        EXPECT_TRUE(Active(wheel.m_TunetablePanel_Obj)) << "the wheel blocks input while it turns";
        ASSERT_TRUE(w.StepUntil([&] { return !wheel.isSpin; }, 20.0f));
        // fmod keeps the sign of the angle, so a wheel turned backwards needs 360 added: -300
        // becomes 60. Six segments of 60 degrees put segment 1 at 60 and segment 3 at 180.
        float a = std::fmod(wheel.angle, 360.0f);
        if (a < 0) a += 360.0f;
        EXPECT_NEAR(a, 60.0f * static_cast<float>(n), 0.01f) << "the drawn segment stands under the pointer";
        TakeGain(w);
        const game::TunetableData* rec = UI_Config::GetTunetableData(n);
        if (rec->itemType == 1) {
            EXPECT_DOUBLE_EQ(UserData::GetJewelValue(), jewels + std::stod(rec->num));
        } else {
            ASSERT_EQ(rec->itemType, 4);
            // TakeGain steps two seconds and the boost can run down meanwhile, so up to five
            // seconds less than the prize is accepted.
            EXPECT_GT(UserData::GetSteedUpTime(), std::stof(rec->num) - 5) << "speed-up time";
        }
        int kind = 0;
        std::string num;
        // kind and num are only there to receive a pending prize. False means that none is left,
        // so a restart would not pay this one again.
        EXPECT_FALSE(UserData::GetTunetablePending(kind, num));
        // The free spin is gone: the advertisement and jewel spins are offered.
        if (!w.Shown(UIID::UI_Tunetable)) Open(w, UIID::UI_Tunetable);
        EXPECT_FALSE(Active(wheel.m_FreeLotto_Btn_Obj_2));
        EXPECT_TRUE(Active(wheel.m_FreeLotto_Btn_Obj_1));
        EXPECT_TRUE(Active(wheel.m_JewelLotto_Btn_Obj));
    }
}

TEST(Wheel, AdvertStockRefillsDialTimeAfterItsFirstSpinAndOnlyRealAdvertSpinsAreReported) {
    // Declared before the world, so it is destroyed after it and can record for as long as the
    // world runs.
    engine::RecordingAnalyticsSink analytics;
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    // Uses up the free spin, since the advertisement button is offered only once that is gone.
    UserData::SetIsLotto(1);
    const auto& cfg = UI_Config::tunetableConfig;
    Open(w, UIID::UI_Tunetable);
    game::UI_Tunetable& wheel = *game::UI_Tunetable::instance;
    EXPECT_EQ(wheel.m_AwardNum_Text_Obj->text(), std::to_string(cfg.maxDialNum) + "/" + std::to_string(cfg.maxDialNum));
    // No advert is ready: no spin, nothing spent, nothing reported.
    w.Tap(*wheel.m_FreeLotto_Btn_Obj_1);
    w.Step(1.0f);
    EXPECT_FALSE(wheel.isSpin);
    EXPECT_EQ(UserData::GetTunetableNum(), cfg.maxDialNum);
    EXPECT_TRUE(analytics.Named("TunetableLotto").empty());
    // The advert paid.
    wheel.OnFreeLotto();
    // OnFreeLotto was called directly, as after a watched advertisement. The report and the loss
    // of one from the stock both come at the start of the spin, before the wheel has stopped.
    EXPECT_EQ(analytics.Named("TunetableLotto").size(), 1u);
    EXPECT_EQ(UserData::GetTunetableNum(), cfg.maxDialNum - 1);
    ASSERT_TRUE(w.StepUntil([&] { return !wheel.isSpin; }, 20.0f));
    TakeGain(w);
    Open(w, UIID::UI_Tunetable);
    // The stock is below its maximum now, so the refill countdown runs.
    EXPECT_TRUE(wheel.isTime);
    EXPECT_EQ(wheel.m_AwardInfo_Text_Obj->text().substr(0, 2), "00") << wheel.m_AwardInfo_Text_Obj->text();
    UIManager::CloseUIByID(UIID::UI_Tunetable);
    // Closed while the refill falls due: the stock is full as soon as it opens again.
    w.clock_.AdvanceSeconds(cfg.dialTime - 30);
    Open(w, UIID::UI_Tunetable);
    // dialTime - 30 seconds are not enough for the refill. The next 31 make dialTime + 1, just
    // past it.
    EXPECT_EQ(UserData::GetTunetableNum(), cfg.maxDialNum - 1);
    w.clock_.AdvanceSeconds(31);
    // No frame runs between the clock's jump and this close, so the open panel cannot do the
    // refill; it has to be found from the clock on the next opening.
    UIManager::CloseUIByID(UIID::UI_Tunetable);
    Open(w, UIID::UI_Tunetable);
    w.Frame();
    EXPECT_EQ(UserData::GetTunetableNum(), cfg.maxDialNum);
    EXPECT_FALSE(wheel.isTime);
}

TEST(Wheel, AQuitMidSpinPaysThePendingPrizeOnTheNextStart) {
    // The saved data lives outside both worlds, so the second one starts from what the first left
    // behind.
    engine::MemorySettingsStore store;
    double before = 0, prize = 0;
    {
        PlayWorld w(&store);
        w.Build();
        ASSERT_TRUE(w.ThroughLoading());
        std::vector<int> odds(6, 0);
        odds[1] = 1; // the jewel segment
        OddsScope scope(odds);
        // The test compares jewel balances, so the forced segment has to be a jewel prize.
        ASSERT_EQ(UI_Config::GetTunetableData(1)->itemType, 1);
        prize = std::stod(UI_Config::GetTunetableData(1)->num);
        before = UserData::GetJewelValue();
        Open(w, UIID::UI_Tunetable);
        w.Tap(*game::UI_Tunetable::instance->m_FreeLotto_Btn_Obj_2);
        w.Step(3.0f);
        // Three seconds in, the wheel is still turning and nothing has been paid. The drawn prize
        // exists only as the pending record in the store.
        ASSERT_TRUE(game::UI_Tunetable::instance->isSpin);
        // The application quits here: the world goes without the spin's end.
    }
    // The first world and its forced weights are both gone by now, so the prize paid here must
    // come from the saved record and not from a new draw.
    PlayWorld w(&store);
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    EXPECT_FALSE(UserData::IsTunetableLotto()) << "the free spin was spent";
    // The prize arrives without a gain panel to confirm, hence a plain step instead of TakeGain.
    w.Step(2.0f);
    EXPECT_DOUBLE_EQ(UserData::GetJewelValue(), before + prize);
    int kind = 0;
    std::string num;
    EXPECT_FALSE(UserData::GetTunetablePending(kind, num)) << "paid once";
}

// One event type feeds both a daily task and an achievement. The test takes the task through its
// first target and its reward, then crosses a day to show that only the task starts over.
TEST(Tasks, ATaskReachesItsTargetIsDrawnOnceAndResetsNextDayWhileAchievementsKeepTheirProgress) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    ASSERT_FALSE(UI_Config::taskList.empty());
    const game::AchieveData& task = *UI_Config::taskList.front();
    const game::AchieveData* achieve = nullptr;
    // There is no break, so the last achievement of the task's type is used.
    for (const game::AchieveData* a : UI_Config::achievesList)
        if (a->type == task.type) achieve = a;
    ASSERT_NE(achieve, nullptr);
    // Targets are a list in one string; the first entry is the one to reach.
    int first = 0;
    game::GameTools::TryParseInt(game::GameTools::Split(task.target)[0], first);
    game::UI_Bottom& bar = *game::UI_Bottom::instance;
    EXPECT_FALSE(UI_Config::IsDrawAchieve_Task());
    // Stops one short of the target, so that the single step after it is what makes the reward
    // drawable.
    UI_Config::SubMit(task.type, first - 1);
    EXPECT_FALSE(UI_Config::IsDrawAchieve_Task());
    UI_Config::SubMit(task.type, 1);
    EXPECT_TRUE(UI_Config::IsDrawAchieve_Task());
    w.Step(2.1f);
    EXPECT_TRUE(Active(bar.m_Achieve_Btn_Obj->FindChild("RedDot"))) << "the tab's badge";

    TapOpen(w, *bar.m_Achieve_Btn_Obj);
    ASSERT_EQ(UIManager::CurUIID(), UIID::UI_Achieve);
    game::UI_Achieve& panel = *game::UI_Achieve::instance;
    w.Step(0.2f);
    game::UI_Achieve_Item* row = nullptr;
    // The row is looked up by its item id, because drawable rows are moved to the front and the
    // position need not match the task list.
    for (engine::GameObject* c : panel.m_Task_Content_Tra->children())
        if (auto* r = c->GetComponent<game::UI_Achieve_Item>(); r && r->itemid == task.id) row = r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(panel.m_Task_Content_Tra->GetChild(0), &row->gameObject()) << "a drawable row comes first";
    EXPECT_TRUE(row->isDraw);
    EXPECT_EQ(row->m_Achieve_Progress_Text->text(), std::to_string(first) + " / " + std::to_string(first));
    w.Tap(*row->m_Draw_Btn_Obj);
    EXPECT_TRUE(UserData::IsDrawAchive(task.id, 0));
    // A second tap before the gain panel is confirmed: it must neither draw the first target again
    // nor take the next one, which is not reached.
    w.Tap(*row->m_Draw_Btn_Obj);
    TakeGain(w);
    EXPECT_EQ(row->targetID, 1) << "the row moved on to its next target";
    EXPECT_FALSE(row->isDraw);
    EXPECT_FALSE(UI_Config::IsDrawAchieve_Task());

    const int achieveProgress = UserData::GetAchiveProgress(achieve->id);
    EXPECT_EQ(achieveProgress, first) << "the same event counts for the achievement";
    NextDay(w);
    EXPECT_EQ(UserData::GetAchiveProgress(task.id), 0);
    EXPECT_FALSE(UserData::IsDrawAchive(task.id, 0));
    EXPECT_EQ(UserData::GetAchiveProgress(achieve->id), achieveProgress);
}

// No SubMit is called here: progress has to come from the setters and the battle themselves.
TEST(Tasks, EveryProgressSourceCounts) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    // An unknown type gives -1 both before and after, so the comparisons with one more than before
    // fail instead of passing by accident.
    auto progressOf = [](const std::string& type) {
        for (const game::AchieveData* t : UI_Config::taskList)
            if (t->type == type) return UserData::GetAchiveProgress(t->id);
        return -1;
    };
    const int level = progressOf("level"), buy = progressOf("buyturret"), ones = progressOf("turret1");
    UserData::SetRecentLevel(UserData::GetRecentLevel() + 1);
    EXPECT_EQ(progressOf("level"), level + 1);
    // One purchase of a level 1 turret counts for two tasks, any purchase and that level's own.
    UserData::SetBuyLevelSum(1, UserData::GetBuyLevelSum(1) + 1);
    EXPECT_EQ(progressOf("buyturret"), buy + 1);
    EXPECT_EQ(progressOf("turret1"), ones + 1);
    // Read just before the wait, so kills made earlier in the battle do not count as the one
    // expected.
    const int kills = progressOf("vanishEnemy");
    ASSERT_TRUE(w.StepUntil([&] { return progressOf("vanishEnemy") > kills; }, 30.0f)) << "a kill counts";
}

// Switches the mode and lets the change finish. Callers set the level after it, so that it counts
// for the festival.
void ToFestival(PlayWorld& w) {
    w.game().OnGameMode(game::StaticData::festivalID);
    w.Step(1.2f);
}

TEST(FestivalLadder, RungsAtFestivalLevelTwelveAndADrawnRungStaysDrawn) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    ToFestival(w);
    UserData::SetRecentLevel(12);
    game::UI_Bottom& bar = *game::UI_Bottom::instance;
    TapOpen(w, *bar.m_FestivalTask_Btn_Obj);
    ASSERT_EQ(UIManager::CurUIID(), UIID::UI_FestivalTask);
    game::UI_FestivalTask& panel = *game::UI_FestivalTask::instance;
    auto rung = [&](int t) { return panel.m_Task_Content_Tra->GetChild(t)->GetComponent<game::UI_FestivalTask_Item>(); };
    const struct {
        int level;
        bool slider;
        // Progress is measured from the rung below. At level 12 the rung at 10 has 12 - 5 = 7 of
        // 10 - 5 = 5, and the rung at 20 has 12 - 10 = 2 of 10. The first rung has none below it
        // and shows no slider.
        float value, max;
        game::DrawState state;
    } expect[] = {{5, false, 0, 0, game::DrawState::CanDraw},
                  {10, true, 7, 5, game::DrawState::CanDraw},
                  {20, true, 2, 10, game::DrawState::NoDraw}};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        game::UI_FestivalTask_Item& r = *rung(t);
        EXPECT_EQ(r.m_Level_Text->text(), std::to_string(expect[t].level));
        EXPECT_EQ(Active(&r.m_Achieve_Slider->gameObject()), expect[t].slider);
        if (expect[t].slider) {
            EXPECT_FLOAT_EQ(r.m_Achieve_Slider->maxValue(), expect[t].max);
            // The field is checked and not the slider's value, because progress goes past the
            // maximum, as with 7 of 5.
            EXPECT_EQ(r.progress, static_cast<int>(expect[t].value));
        }
        EXPECT_EQ(r.drawState, expect[t].state);
    }
    w.Tap(*rung(2)->m_Draw_Btn_Obj);
    EXPECT_FALSE(UserData::IsDrawFestivalAward(2)) << "not reached";
    w.Tap(*rung(1)->m_Draw_Btn_Obj);
    EXPECT_TRUE(UserData::IsDrawFestivalAward(1));
    // The rung changes at the tap, before the gain panel is confirmed; the reopening further down
    // shows that the state lasts.
    EXPECT_EQ(rung(1)->drawState, game::DrawState::AlreadyDraw);
    EXPECT_TRUE(Active(rung(1)->m_Tick_Img_Obj));
    TakeGain(w);
    Open(w, UIID::UI_FestivalTask);
    EXPECT_EQ(rung(1)->drawState, game::DrawState::AlreadyDraw);
}

TEST(FestivalLadder, ATurretRungWithAFullBoardShowsTheNoSlotPromptAndStaysDrawable) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    ToFestival(w);
    const game::AchieveData& ladder = *UI_Config::festivalTaskList.front();
    const auto kinds = game::GameTools::Split(ladder.reward);
    // Finds the first rung whose reward kind is "8", the festival turret, the reward that needs a
    // free slot.
    int t = 0;
    while (t < static_cast<int>(kinds.size()) && kinds[static_cast<size_t>(t)] != "8") ++t;
    ASSERT_LT(t, static_cast<int>(kinds.size())) << "the ladder has a festival turret rung";
    int level = 0;
    // Rewards and targets are parallel lists, so the same index gives the rung's level. Setting
    // exactly that level makes the rung drawable, and only the full board can refuse it.
    game::GameTools::TryParseInt(game::GameTools::Split(ladder.target)[static_cast<size_t>(t)], level);
    UserData::SetRecentLevel(level);
    // Fill every free slot.
    while (game::Compound_Item* slot = w.game().GetFirstFreeItem()) w.game().OnBuyTurret(1, 0), (void)slot;
    ASSERT_EQ(w.game().GetFirstFreeItem(), nullptr);
    Open(w, UIID::UI_FestivalTask);
    game::UI_FestivalTask& panel = *game::UI_FestivalTask::instance;
    auto* rung = panel.m_Task_Content_Tra->GetChild(t)->GetComponent<game::UI_FestivalTask_Item>();
    ASSERT_EQ(rung->drawState, game::DrawState::CanDraw);
    w.Tap(*rung->m_Draw_Btn_Obj);
    EXPECT_TRUE(w.Shown(UIID::UI_Prompt));
    EXPECT_EQ(game::UI_Prompt::instance->m_Prompt_Info_Text->text(), UI_Config::GetTxt("txt_prompt_info_0"));
    // A refused draw must not be recorded, or the player would lose the turret for good.
    EXPECT_FALSE(UserData::IsDrawFestivalAward(t));
    EXPECT_EQ(rung->drawState, game::DrawState::CanDraw);
}

TEST(Festival, TheMainScreenOffersItFromItsLevelAndTheTaskTabsLeaveButtonBringsTheNormalModeBack) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    game::UI_Main& m = *game::UI_Main::instance;
    const int from = UI_Config::achieveConfig.festivalOpenLevel;
    // The new game has to start below the opening level, or the hidden button could not be
    // checked.
    ASSERT_GT(from, 1);
    EXPECT_FALSE(Active(m.m_Festival_Btn_Obj));
    UserData::SetRecentLevel(from);
    // Called by hand to bring the main screen up to date with the level just set.
    m.OnInit_Level();
    ASSERT_TRUE(Active(m.m_Festival_Btn_Obj));
    TapOpen(w, *m.m_Festival_Btn_Obj);
    ASSERT_EQ(UIManager::CurUIID(), UIID::UI_PromptFestival);
    w.Tap(*UIManager::GetUi(UIID::UI_PromptFestival)->FindChild("Card/m_GoFestival_Btn_Obj"));
    EXPECT_TRUE(w.Shown(UIID::UI_SwitchMode)) << "the curtain";
    // At 0.55 s the mode has already changed behind the curtain; 0.2 s more makes 0.75, past the
    // curtain's 0.6.
    w.Step(0.55f);
    EXPECT_EQ(w.game().mode, game::StaticData::festivalID);
    w.Step(0.2f);
    EXPECT_FALSE(w.Shown(UIID::UI_SwitchMode)) << "gone by itself after 0.6 s";
    EXPECT_FALSE(Active(m.m_Festival_Btn_Obj));

    game::UI_Bottom& bar = *game::UI_Bottom::instance;
    TapOpen(w, *bar.m_FestivalTask_Btn_Obj);
    ASSERT_TRUE(w.Shown(UIID::UI_FestivalTask));
    w.Tap(*bar.m_CloseFestival_Btn_Obj);
    EXPECT_FALSE(w.Shown(UIID::UI_FestivalTask)) << "the tab panel closes first";
    EXPECT_TRUE(w.Shown(UIID::UI_SwitchMode));
    w.Step(0.55f);
    EXPECT_EQ(w.game().mode, 1);
    EXPECT_TRUE(Active(bar.m_Upgrade_Btn_Obj));
    EXPECT_FALSE(Active(bar.m_FestivalTask_Btn_Obj));
    // The bar must also forget the tab whose panel was closed, since that tab is hidden in the
    // normal mode.
    EXPECT_EQ(bar.openType, game::UI_Bottom::OpenType::None);
    EXPECT_TRUE(Active(m.m_Festival_Btn_Obj)) << "offered again in the normal mode";
}

} // namespace
