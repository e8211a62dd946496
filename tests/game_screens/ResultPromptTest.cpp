// The result panel between levels and the one-line prompt, counting in engine time.
#include "PlayWorld.h"

#include "game/screens/UI_Main.h"
#include "game/screens/UI_Prompt.h"
#include "game/screens/UI_Result.h"

#include <gtest/gtest.h>

using game::UIID;
using game::UI_Prompt;
using game::UI_Result;
using game::UserData;
using play_test::PlayWorld;

TEST(Result, ClosesAfterOneAndAHalfSecondsAndStartsTheNextLevelUnlessAWinGiftBoxDrops) {
    for (bool giftBox : {false, true}) {
        SCOPED_TRACE(giftBox ? "a gift box drops" : "no gift box");
        PlayWorld w;
        w.Build();
        ASSERT_TRUE(w.UntilPlaying());
        // State and gift flag are set by hand, so no level really ends and both outcomes of the
        // close can be forced without depending on a random drop.
        w.game().gameState = game::GameState::Result;
        w.game().isOpenGift = giftBox;
        // Battle time runs at double speed; the panel still counts engine time.
        w.game().GameSpeed = 2;
        UI_Result* r = UI_Result::Show(1);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->m_Prompt_Info_Text_Obj_1->activeSelf());
        EXPECT_FALSE(r->m_Prompt_Info_Text_Obj_0->activeSelf());
        // The result panel opens over the main screen without becoming the current panel, so
        // UI_Main must still be reported here.
        EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_Main);
        // The two steps bracket the 1.5 s limit: still up at 1.45 s, gone at 1.55 s. A timer that
        // followed the doubled GameSpeed would have counted 2.9 s by the first check and closed
        // too early.
        w.Step(1.45f);
        EXPECT_TRUE(w.Shown(UIID::UI_Result));
        w.Step(0.1f);
        EXPECT_FALSE(w.Shown(UIID::UI_Result));
        w.Step(1.1f);
        EXPECT_EQ(w.game().gameState == game::GameState::Playing, !giftBox);
    }
}

TEST(Result, TheWinTextShowsForAWinAndTheAwardBoxDrawFillsTheFirstEmptySlot) {
    PlayWorld w;
    // Slot 0 is filled before the scene is built, so the first draw has to pass over it and land
    // in slot 1.
    UserData::SetAwardBox(0, "1", "5");
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    UI_Result* r = UI_Result::Show(0);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->m_Prompt_Info_Text_Obj_0->activeSelf());
    EXPECT_FALSE(r->m_Prompt_Info_Text_Obj_1->activeSelf());
    r->OnLottoAwardBox();
    EXPECT_EQ(UserData::GetAwardBoxSlot(0).num, "5") << "a filled slot is kept";
    EXPECT_FALSE(UserData::GetAwardBoxSlot(1).IsEmpty());
    EXPECT_TRUE(UserData::GetAwardBoxSlot(2).IsEmpty());
    // Seven of the nine slots are still empty here, so twelve draws fill them and leave five that
    // meet a full row; none of those may empty a slot.
    for (int i = 0; i < 12; ++i) r->OnLottoAwardBox();
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(UserData::GetAwardBoxSlot(i).IsEmpty());
}

TEST(Prompt, ASecondMessageReplacesTheFirstAndTheTimerRestartsWhileOneNeverGivenAMessageStays) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    ASSERT_NE(UI_Prompt::Show(0), nullptr);
    w.Step(1.0f);
    UI_Prompt::Show("Merge two turrets of one level");
    EXPECT_EQ(UI_Prompt::instance->m_Prompt_Info_Text->text(), "Merge two turrets of one level");
    // This ends 2.0 s after the first message but only 1.0 s after the second, so the prompt is
    // still up only if the second Show restarted the count. The next 0.55 s takes the second
    // message to 1.55 s.
    w.Step(1.0f);
    EXPECT_TRUE(w.Shown(UIID::UI_Prompt));
    w.Step(0.55f);
    EXPECT_FALSE(w.Shown(UIID::UI_Prompt));

    for (int kind = 0; kind <= 5; ++kind) {
        UI_Prompt::Show(kind);
        EXPECT_EQ(UI_Prompt::instance->m_Prompt_Info_Text->text(),
                  game::UI_Config::GetTxt("txt_prompt_info_" + std::to_string(kind)));
        // The comparison above would also hold if both texts were empty, so that is ruled out
        // separately.
        EXPECT_FALSE(UI_Prompt::instance->m_Prompt_Info_Text->text().empty());
    }
    // Opening through the manager bypasses Show and hands over no message, so no countdown may
    // close the panel, even after about twice a message's time.
    game::UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None);
    w.Step(3.0f);
    EXPECT_TRUE(w.Shown(UIID::UI_Prompt));
}

TEST(Result, AWonLevelShowsTheWinAndTheNextLevelFollowsUnlessItsGiftBoxDropsAndALostOneIsReplayed) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PlayWorld w(nullptr, seed);
        w.Build();
        ASSERT_TRUE(w.UntilPlaying());
        ASSERT_EQ(UserData::GetRecentLevel(), 1);
        w.game().OnGame_Win();
        ASSERT_TRUE(w.Shown(UIID::UI_Result));
        EXPECT_TRUE(UI_Result::instance->m_Prompt_Info_Text_Obj_0->activeSelf());
        // Whether a box drops depends on the seed, so the flag is read while the panel is still up
        // and decides which outcome is expected below.
        const bool gift = w.game().isOpenGift;
        w.Step(1.55f);
        EXPECT_FALSE(w.Shown(UIID::UI_Result));
        w.Step(1.1f);
        EXPECT_EQ(w.game().gameState == game::GameState::Playing, !gift);
        if (!gift) {
            EXPECT_EQ(w.game().level, 2);
            EXPECT_EQ(PlayWorld::TextOf(game::UI_Main::instance->m_CurLevel_Tra->GetChild(2)->GetChild(1)), "2");
        }
    }
    // A fresh world, so the loss is taken on level 1 and the replay must report level 1 again.
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    w.game().OnGame_Fail();
    ASSERT_TRUE(w.Shown(UIID::UI_Result));
    EXPECT_TRUE(UI_Result::instance->m_Prompt_Info_Text_Obj_1->activeSelf());
    w.Step(1.55f);
    EXPECT_FALSE(w.Shown(UIID::UI_Result));
    w.Step(1.1f);
    EXPECT_EQ(w.game().gameState, game::GameState::Playing);
    EXPECT_EQ(w.game().level, 1);
}
