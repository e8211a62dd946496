// The unlock panel: the two old cards merging into the new one, the reward page and the grant.
#include "BoardWorld.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

using namespace board_test;

namespace {
// Walks a fixed child path, card, then plate, then the plate's first child, and reads its Text.
// The plate index depends on the card: the tests pass 1 for the two old cards and 4 for the new
// one. Nothing is checked on the way, so a changed card layout has to be followed here.
std::string CardLevel(engine::GameObject* list, int card, int plate) {
    return list->GetChild(card)->GetChild(plate)->GetChild(0)->GetComponent<engine::Text>()->text();
}
} // namespace

TEST(UnlockAward, OldCardsMergeIntoTheNewOneThenTheRewardIsTakenOnce) {
    BoardWorld w;
    w.Start();
    w.SetHighest(4);
    game::UserData::SetRecentLevel(10); // level 4's merge condition holds
    w.game().OnInit_BuyPrice();
    // The expected payout is worked out from the packaged table instead of being written down, so
    // the test survives a change in the number of seconds. The type is asserted first because the
    // number means seconds of earnings only for type 2. At level 10 each second is worth 4600
    // gold, so 100 seconds would pay 460000.
    const game::CompoundLevelData* five = game::UI_Config::GetCompoundLevelData(5);
    ASSERT_EQ(five->unlockAwardType, 2) << "the packaged level 5 pays seconds of earnings";
    const int secs = std::stoi(five->unlockAwardNum);
    const uint64_t rate = 4600; // offline gold per second at level 10
    ASSERT_EQ(game::UI_Config::GetOfflineGold(), rate);
    const uint64_t paid = static_cast<uint64_t>(secs) * rate;
    w.Put({{5, 4}, {6, 4}});
    w.Drop(5, 6);
    // The panel opens some time after the drop, so the wait polls for up to 0.7 seconds. It is an
    // ASSERT because everything below reads the opened panel.
    ASSERT_TRUE(w.StepUntil([&] { return w.panels.unlockAward->activeSelf(); }, 0.7f));
    game::UI_UnlockAward& u = w.unlock();
    EXPECT_FALSE(u.m_Retrun_Btn_Obj->activeSelf());
    EXPECT_FALSE(u.m_Confirm_Btn_Obj->activeSelf());
    EXPECT_FALSE(u.m_Award_Panel_Obj->activeSelf());

    // 0.2 seconds into the opening the merge is still running: both old cards show level 04 and
    // the new card is hidden.
    w.Step(0.2f);
    engine::GameObject* list = u.m_Turret_List_Obj;
    EXPECT_TRUE(list->GetChild(0)->activeSelf());
    EXPECT_TRUE(list->GetChild(1)->activeSelf());
    EXPECT_FALSE(list->GetChild(2)->activeSelf());
    EXPECT_EQ(CardLevel(list, 0, 1), "04");
    EXPECT_EQ(CardLevel(list, 1, 1), "04");
    ASSERT_NE(u.GetTurretModel(), nullptr) << "the old level's model turns under the model camera";

    // Now 0.8 seconds after opening, the old cards have given way to the new one. The buttons that
    // were hidden at the start are expected only from here on.
    w.Step(0.6f);
    EXPECT_FALSE(list->GetChild(0)->activeSelf());
    EXPECT_TRUE(list->GetChild(2)->activeSelf());
    EXPECT_EQ(CardLevel(list, 2, 4), "05");
    const game::TurretData* td = game::UI_Config::GetTurretData(five->turretId);
    EXPECT_EQ(list->GetChild(2)->GetChild(3)->GetComponent<engine::Text>()->text(), game::UI_Config::GetTxt(td->name));
    EXPECT_TRUE(u.m_Confirm_Btn_Obj->activeSelf());
    EXPECT_TRUE(u.m_DoubleDraw_Btn_Obj->activeSelf());
    const std::string key = game::UI_Config::GetTxt("txt_freegift_info_2");
    // Builds the expected sentence the way the page does: %n takes the duration and %m the gold in
    // short form with two decimals. Both must be scaled together, as the tripled offer below does
    // with secs * 3 and paid * 3.
    auto shown = [&](int s, uint64_t g) {
        return game::UI_Config::Replace(game::UI_Config::Replace(key, "%n", game::UI_Config::OnTimeText(s)), "%m",
                                        game::UI_Config::OnNumConversions(g, 2));
    };
    EXPECT_EQ(u.m_Award_Info_Text->text(), shown(secs, paid));
    EXPECT_EQ(u.m_DoubleAward_Info_Text->text(), shown(secs * 3, paid * 3));

    u.m_Confirm_Btn_Obj->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(u.m_Unlock_Panel_Obj->activeSelf());
    EXPECT_TRUE(u.m_Award_Panel_Obj->activeSelf());
    // The balance is read after Confirm and before the draw, so the final comparison covers the
    // grants alone.
    const uint64_t gold = game::UserData::GetGold();
    u.m_Draw_Btn_Obj->GetComponent<engine::Button>()->Press();
    // Calling the grant directly goes round the button, so a hidden or disabled button cannot be
    // what stops it. A second payment would show below as gold + 2 * paid.
    u.OnDraw(1); // a second grant of the same opening is refused
    w.Step(0.3f);
    EXPECT_FALSE(w.panels.unlockAward->activeSelf());
    EXPECT_EQ(game::UIManager::CurUIID(), game::UIID::UI_Main);
    EXPECT_EQ(game::UserData::GetGold(), gold + paid) << "paid once, at the current level's rate";
    EXPECT_EQ(u.GetTurretModel(), nullptr);
}

TEST(UnlockAward, TutorialHidesTheMultipliedOfferAndLocksBothDrawButtons) {
    BoardWorld w;
    w.Start();
    // Set before the panel opens and Init runs, so the whole opening takes place in tutorial mode.
    w.game().isNewbie = true;
    game::UIManager::OpenUI(game::UIID::UI_UnLockAward, game::UIID::UI_None);
    game::UI_UnlockAward& u = w.unlock();
    u.Init(2);
    w.Step(0.8f);
    EXPECT_FALSE(u.m_DoubleDraw_Btn_Obj->activeSelf());
    EXPECT_FALSE(u.m_DoubleAward_Item_Obj->activeSelf());
    // The handler is called directly, and the panel must still be open 0.2 seconds later. In the
    // first test the same time after a draw, plus a tenth, is enough for the panel to close.
    u.OnClick_Draw_Btn();
    w.Step(0.2f);
    EXPECT_TRUE(w.panels.unlockAward->activeSelf());
    // Taken after the ignored draw, so the increase checked below can come only from the return
    // button. No Step follows that click: closing and granting both happen within the call.
    const float before = game::UserData::GetSteedUpTime();
    u.OnClick_Retrun_btn(); // level 2 gives speed-up seconds
    EXPECT_FALSE(w.panels.unlockAward->activeSelf());
    EXPECT_GT(game::UserData::GetSteedUpTime(), before);
}

// The result is plain digits and not a short form such as 1.5K, because the granting side has to
// parse it again.
TEST(UnlockAward, MultipliedAmountsAreReadableByTheGrantingSide) {
    struct Case {
        int type;
        const char* num;
        int val;
        const char* want;
    };
    // Gold (type 0) is multiplied as a 64-bit integer. 9007199254740993 is 2^53 + 1, which a
    // double would round to ...992, and three times the 64-bit maximum stays at the maximum. Type
    // 1 keeps its fraction, 2.5 * 3 = 7.5, and text that is no number gives 0.
    const Case cases[] = {
        {0, "500", 3, "1500"},
        {0, "18446744073709551615", 3, "18446744073709551615"}, // saturates instead of wrapping
        {0, "9007199254740993", 1, "9007199254740993"},         // exact beyond a double's digits
        {2, "7200", 3, "21600"},
        {8, "12", 3, "36"},
        {1, "2.5", 3, "7.5"},
        {5, "300", 3, "900"},
        {0, "lots", 3, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::UI_UnlockAward::MultiplyAmount(c.type, c.num, c.val), c.want) << c.type << " " << c.num;
}

TEST(UnlockAward, RewardPageTextsOfEveryKind) {
    BoardWorld w;
    w.Start();
    using game::UI_Config;
    // Fills the language text of the given kind. %m is replaced only when a second value is
    // passed, so a forgotten one would stay visible in the expected text.
    auto fill = [](int k, const std::string& n, const std::string& m = {}) {
        std::string t = UI_Config::Replace(UI_Config::GetTxt("txt_freegift_info_" + std::to_string(k)), "%n", n);
        return m.empty() ? t : UI_Config::Replace(t, "%m", m);
    };
    const uint64_t offline = UI_Config::GetOfflineGold();
    struct Case {
        int kind;
        const char* num;
        std::string single, multiplied;
    };
    // Kinds 3 and 7 ignore the stored number: with "0" they still show 4 and 8, tripled to 12 and
    // 24, and kind 7 borrows the text of kind 3. Kind 2 shows time and gold, so 3600 becomes 3600
    // * offline and then 10800 * offline. Kind 8 writes neither text.
    const Case cases[] = {
        {1, "12", fill(1, "12"), fill(1, "36")},
        {2, "3600", fill(2, "1\u00A0h", UI_Config::OnNumConversions(3600 * offline, 2)),
         fill(2, "3\u00A0h", UI_Config::OnNumConversions(10800 * offline, 2))},
        {3, "0", fill(3, "4"), fill(3, "12")},
        // Every boost in the largest units that divide it, never "300 s" beside "5 m".
        {4, "300", fill(4, "5\u00A0m"), fill(4, "15\u00A0m")},
        {5, "630", fill(5, "10\u00A0m\u00A030\u00A0s"), fill(5, "31\u00A0m\u00A030\u00A0s")},
        {6, "1200", fill(6, "20\u00A0m"), fill(6, "1\u00A0h")},
        {7, "0", fill(3, "8"), fill(3, "24")},
        {8, "12", "untouched", "untouched"},
    };
    game::UI_UnlockAward& u = w.unlock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The marker is set again for each case. Without it a kind that wrote nothing could pass
        // on the text of the case before, and kind 8 could not be seen to leave both elements
        // alone.
        u.m_Award_Info_Text->SetText("untouched");
        u.m_DoubleAward_Info_Text->SetText("untouched");
        game::CompoundLevelData data;
        data.unlockAwardType = c.kind;
        data.unlockAwardNum = c.num;
        u.OnAwardInit(data);
        EXPECT_EQ(u.m_Award_Info_Text->text(), c.single);
        EXPECT_EQ(u.m_DoubleAward_Info_Text->text(), c.multiplied);
    }
}
