// Buying until the board is full, and automatic merging on the real board.
#include "BoardWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace board_test;

// Drives the real board through BoardWorld to check how it changes without a merge by hand:
// purchases and festival boxes going into reserve slots 5 to 14, and automatic mode pairing equal
// turrets there. Every case builds its own world and calls Start before touching a slot. The
// buying and festival cases call Game directly. The automatic cases either switch the mode on
// through UserData and step time, or call OnAutomaticMode to get one attempt at a chosen moment.
TEST(BoardBuy, BuyingFillsReserveSlotsInOrderAtRisingPricesUntilTheBoardFullPrompt) {
    // At top level 1 the button sells level 1 itself; higher up it sells a lower level, at that level's
    // price, and counts the purchases there.
    for (int top : {1, 8}) {
        SCOPED_TRACE("top level " + std::to_string(top));
        BoardWorld w;
        w.Start();
        w.SetHighest(top);
        game::Game& g = w.game();
        // Run after SetHighest, so that the buy level and price read below belong to this top
        // level and not to the one the world started with.
        g.OnInit_BuyPrice();
        const game::CompoundLevelData* topRecord = game::UI_Config::GetCompoundLevelData(top);
        ASSERT_NE(topRecord, nullptr);
        ASSERT_EQ(g.curBuyLevel, topRecord->showBuyLevel);
        if (top > 1) {
            ASSERT_LT(g.curBuyLevel, top) << "the case needs a buy level below the top level";
        }
        const game::CompoundLevelData* sold = game::UI_Config::GetCompoundLevelData(g.curBuyLevel);
        ASSERT_NE(sold, nullptr);
        EXPECT_EQ(g.basicPrice, std::stoull(sold->buyprice)) << "priced by the level sold";
        EXPECT_EQ(g.buyPrice, g.basicPrice) << "the first one costs the basic price";
        ASSERT_GT(g.buyPrice, 0u);
        // Starting from 0 lets the first purchase pass the same strict comparison as the later
        // ones, since the price was just asserted to be above 0.
        uint64_t last = 0;
        int bought = 0;
        // The check comes before each purchase. Ten calls return true, the eleventh returns false
        // and ends the loop, and the prompt examined below must be open by then.
        while (g.OnIsBuyTurret()) {
            EXPECT_GT(g.buyPrice, last) << "buy " << bought;
            last = g.buyPrice;
            g.OnBuyTurret(g.curBuyLevel, 0);
            // The price has to be worked out again after each purchase, or the next round would
            // compare the same value with itself and fail the strict rise.
            g.OnInit_BuyPrice();
            ++bought;
            // Bounds the loop: if the board kept accepting turrets, the test would stop at the
            // eleventh instead of running on.
            ASSERT_LE(bought, 10);
        }
        EXPECT_EQ(bought, 10) << "only the reserve slots take bought turrets";
        for (int id = 5; id < 15; ++id) EXPECT_EQ(w.Saved(id), g.curBuyLevel) << id;
        for (int id = 0; id < 5; ++id) EXPECT_EQ(w.slot(id).level, 0) << "attack slots stay empty";
        EXPECT_EQ(game::UserData::GetBuyLevelSum(g.curBuyLevel), 10);
        if (top > 1) {
            EXPECT_EQ(game::UserData::GetBuyLevelSum(top), 0) << "counted at the level sold";
        }
        EXPECT_EQ(g.buyPrice, game::UI_Config::GetBuyPrice(g.basicPrice, 10));
        EXPECT_TRUE(game::UIManager::GetUi(game::UIID::UI_Prompt)->activeSelf());
        EXPECT_EQ(w.promptText->text(), game::UI_Config::GetTxt("txt_prompt_info_0"));
        EXPECT_EQ(game::UserData::GetBuyLevelSum_2(g.curBuyLevel), 0) << "the festival counter is apart";
    }
}

// Slot 5 is taken, so the first box must land in 6. That box still occupies 6 while 7 to 14 are
// filled, which leaves no free reserve slot, and the second call must not turn any of the placed
// turrets into a box.
TEST(BoardBuy, FestivalTurretIsABoxInTheFirstFreeSlotAndNothingOnAFullBoard) {
    BoardWorld w;
    w.Start();
    w.Put({{5, 1}});
    w.game().OnCreateFestivalTurret(12);
    EXPECT_EQ(w.slot(6).itemState, CompoundState::Gift);
    for (int id = 7; id < 15; ++id) w.Put({{id, 1}});
    w.game().OnCreateFestivalTurret(12);
    for (int id = 7; id < 15; ++id) EXPECT_EQ(w.slot(id).itemState, CompoundState::Has);
}

TEST(BoardAutomatic, MergesTheEarliestPairOncePerSecondFromTheLaterSlotIntoTheEarlier) {
    // One attempt per real second, also while the speed-up boost doubles the battle's time.
    for (int speed : {1, 2}) {
        SCOPED_TRACE("game speed " + std::to_string(speed));
        BoardWorld w;
        w.Start();
        w.SetHighest(5);
        if (speed > 1) {
            game::UserData::SetSteedUpTime(600);
            w.game().OnInit_GameSpeed();
        }
        ASSERT_EQ(w.game().GameSpeed, static_cast<float>(speed));
        // Traced by attempt: 5 and 7 (level 1) make a 2 in slot 5; that 2 pairs with slot 6 and
        // makes a 3; then 8 and 9 make a 3 in slot 8. Slot 0 also holds a level 1, so it would be
        // the earliest partner if attack slots counted.
        w.Put({{0, 1}, {5, 1}, {6, 2}, {7, 1}, {8, 2}, {9, 2}});
        // Taken before the merge, because slot 7 is emptied as soon as its turret starts to fly.
        engine::GameObject* fromSeven = w.slot(7).GetTurretObj();
        game::UserData::SetAutomaticMode(100);
        ASSERT_TRUE(w.StepUntil([&] { return w.slot(7).level == 0; }, 1.5f));
        const double first = w.scene.time().time;
        EXPECT_EQ(w.slot(5).itemState, CompoundState::ComAnim);
        EXPECT_TRUE(fromSeven->transform().parent() == &w.slot(5).transform()) << "the later slot's turret flies in";
        EXPECT_EQ(w.slot(0).level, 1) << "attack slots never take part";
        // Long enough for the animation to end, yet short of the next attempt, so slot 6 must
        // still be untouched.
        w.Step(0.5f);
        EXPECT_EQ(w.slot(5).level, 2);
        EXPECT_EQ(w.slot(6).level, 2) << "one pair per attempt";
        ASSERT_TRUE(w.StepUntil([&] { return w.slot(6).level == 0; }, 1.0f));
        EXPECT_NEAR(w.scene.time().time - first, 1.0, 0.05) << "one attempt per second";
        w.Step(0.3f);
        EXPECT_EQ(w.slot(5).level, 3);
        EXPECT_EQ(w.slot(8).level, 2);
        EXPECT_EQ(w.slot(9).level, 2);
        // Together with the 0.3 above this is 1.3 seconds after the second merge began: the third
        // attempt has come and its animation is over.
        w.Step(1.0f);
        EXPECT_EQ(w.slot(8).level, 3) << "then 8 and 9";
        EXPECT_EQ(w.slot(9).level, 0);
        EXPECT_EQ(w.slot(0).level, 1);
    }
}

TEST(BoardAutomatic, SkipsBoxedLiftedAnimatingAndTopLevelSlotsAndStopsAtTheCondition) {
    BoardWorld w;
    w.Start();
    const int top = game::UI_Config::compoundLevelConfig.maxLevel;
    w.SetHighest(top); // the top level reached: only the top-level rule keeps its pair apart
    // The box offers level 1, the same level as the turrets in 6 to 10, so only its Gift state
    // keeps it out of a pair.
    w.slot(5).OnCreateGift("1", 1);
    w.Put({{11, top}, {12, top}}); // the first pair on the board, but two top-level turrets never merge
    w.Put({{6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}});
    w.PressAt(w.ScreenOfSlot(6)); // held: slot 6 is lifted
    ASSERT_EQ(w.slot(6).itemState, CompoundState::Click);
    // Called directly, with no time stepped before the next call, so slot 7 is still animating
    // when the second attempt chooses its pair.
    w.game().OnAutomaticMode();
    EXPECT_EQ(w.slot(7).itemState, CompoundState::ComAnim) << "7 takes 8; the box and the lifted 6 are skipped";
    EXPECT_EQ(w.slot(8).level, 0);
    w.game().OnAutomaticMode();
    EXPECT_EQ(w.slot(9).itemState, CompoundState::ComAnim) << "the merging 7 is not touched again";
    EXPECT_EQ(w.slot(10).level, 0);
    EXPECT_EQ(w.slot(6).itemState, CompoundState::Click);
    EXPECT_EQ(w.slot(5).itemState, CompoundState::Gift);
    w.game().OnAutomaticMode(); // only the top-level pair is left
    for (int id : {11, 12}) {
        EXPECT_EQ(w.slot(id).itemState, CompoundState::Has) << id;
        EXPECT_EQ(w.slot(id).level, top) << id;
    }
    w.Release();
    w.Step(0.3f);
    EXPECT_EQ(w.slot(7).level, 2);
    EXPECT_EQ(w.slot(9).level, 2);

    // A condition that does not hold stops every automatic merge, also below the highest level.
    w.game().compoundType = 1;
    // Slots 7 and 9 both hold level 2 by now, a pair that would otherwise merge, so finding both
    // at Has shows that the condition stopped it.
    w.game().compoundTypeInfo = 99;
    w.game().OnAutomaticMode();
    EXPECT_EQ(w.slot(7).itemState, CompoundState::Has);
    EXPECT_EQ(w.slot(9).itemState, CompoundState::Has);
    EXPECT_FALSE(w.game().isAutomaticMode);
}

TEST(BoardAutomatic, TwoTurretsOfTheHighestLevelMergeAndOpenTheUnlockWhichPausesIt) {
    BoardWorld w;
    w.Start();
    w.SetHighest(2);
    // Two pairs on purpose: 5 and 6 merge into level 3, above the highest level 2, and open the
    // panel, while 7 and 8 remain as the pair that must wait.
    w.Put({{5, 2}, {6, 2}, {7, 1}, {8, 1}});
    game::UserData::SetAutomaticMode(100);
    ASSERT_TRUE(w.StepUntil([&] { return w.slot(6).level == 0; }, 1.5f));
    EXPECT_EQ(game::UserData::GetTurretCompoundLevel(), 3);
    ASSERT_TRUE(w.StepUntil([&] { return w.panels.unlockAward->activeSelf(); }, 0.6f));
    EXPECT_EQ(w.unlock().newLevel, 3);
    // Two seconds would cover two attempts if the panel did not hold them back.
    w.Step(2.0f);
    EXPECT_EQ(w.slot(7).level, 1) << "no attempt while the unlock panel is current";
    EXPECT_EQ(w.slot(8).level, 1);
}
