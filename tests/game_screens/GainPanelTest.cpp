// The gain panel on the real play scene: what each reward kind shows and pays, confirming through the
// pointer, a second reward arriving before the first is confirmed, and kinds that do not exist.
#include "PlayWorld.h"

#include "engine/ui/UiImage.h"
#include "game/battle/GameTra.h"
#include "game/board/Compound_Item.h"
#include "game/data/StaticData.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/UI_Gain.h"
#include "game/screens/UI_Top.h"

#include <gtest/gtest.h>

#include <functional>

using game::UI_Config;
using game::UI_Gain;
using game::UIID;
using game::UserData;
using play_test::PlayWorld;

namespace {

// The amount travels as text, as the openers in the game pass it. The fourth argument of Init
// picks the title and the final true makes the panel wait for its confirm button; the title test
// further down passes other values for both.
UI_Gain& OpenGain(int type, const std::string& num, UIID from = UIID::UI_None) {
    auto* gain = dynamic_cast<UI_Gain*>(game::UIManager::OpenUI(UIID::UI_Gain, from));
    EXPECT_NE(gain, nullptr);
    gain->Init(type, num, 0, 0, true);
    return *gain;
}

// Pictures are compared by sprite path, so a failed check prints two readable paths.
std::string IconOf(const UI_Gain& g) { return g.m_Gold_Img_Obj->GetComponent<engine::UiImage>()->sprite.path; }
std::string AwardIcon(size_t i) { return game::GameAward::instance->m_Award_Sprites[i].path; }

// text and balance are callables because the table is built during static initialisation, before
// there is a play scene; the test calls them once its world is running. A null balance marks a
// kind whose payment is not measured here.
struct KindCase {
    const char* name;
    int type;
    const char* num;
    std::function<std::string()> text; ///< the amount line expected
    size_t icon;                       ///< index into the award icons
    std::function<double()> balance;   ///< what the reward raises
    // A negative value is a marker, not a loss: it stands for three times the offline rate, which
    // is known only while the test runs.
    double gain;                       ///< by how much
};

uint64_t Rate() { return UI_Config::GetOfflineGold(); }

// The amount means something else for each kind: 1200 gold is shortened to 1.2K, 3 offline units
// are multiplied by the rate, and 300 seconds of speed-up read as 5 m, with a no-break space
// before the unit. Kinds 3 and 7 ignore their amount and share icon 3, while kind 9 uses icon 8,
// so kind and icon index must not be taken as equal. Kind 8 needs a turret and has its own test
// below.
const KindCase kKinds[] = {
    {"Gold", 0, "1200", [] { return std::string(" + 1.2K"); }, 0, [] { return double(UserData::GetGold()); }, 1200},
    {"Jewels", 1, "50", [] { return std::string(" + 50"); }, 1, [] { return UserData::GetJewelValue(); }, 50},
    {"GoldInOfflineUnits", 2, "3", [] { return " + " + UI_Config::OnNumConversions(Rate() * 3, 2); }, 0,
     [] { return double(UserData::GetGold()); }, -1},
    {"GiftSetShowsFourWhateverTheAmount", 3, "99", [] { return std::string(" + 4"); }, 3, nullptr, 0},
    {"SpeedUpInTheSameUnitsAsTheOtherBoosts", 4, "300", [] { return std::string(" + 5\u00A0m"); }, 4,
     [] { return double(UserData::GetSteedUpTime()); }, 300},
    {"AutomaticModeAsMinutes", 5, "300", [] { return " + " + UI_Config::OnTimeText(300); }, 5,
     [] { return double(UserData::GetAutomaticMode()); }, 300},
    {"DoubleGold", 6, "120", [] { return " + " + UI_Config::OnTimeText(120); }, 6,
     [] { return double(UserData::GetDoubleGoldTime()); }, 120},
    {"TwiceTheGiftSetShowsEight", 7, "", [] { return std::string(" + 8"); }, 3, nullptr, 0},
    {"DoubleDamageTruncatedToWholeSeconds", 9, "60.9", [] { return " + " + UI_Config::OnTimeText(60); }, 8,
     [] { return double(UserData::GetDoubleHarmTime()); }, 60.9},
};

class GainKinds : public testing::TestWithParam<KindCase> {};

// Two steps of 0.11 s walk the panel through its stages: the icon at once, then the amount, then
// the button. Each check also asserts that the next stage has not begun. The three seconds after
// that are far longer than the panel needs to close by itself when no confirmation is asked for.
TEST_P(GainKinds, ShowIconThenAmountThenTheConfirmButtonAndPayWhatTheyShow) {
    const KindCase& c = GetParam();
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    // Taken before anything is paid, so the expected gold rests on the rate that held when the
    // panel opened.
    const uint64_t rate = Rate();
    const double before = c.balance ? c.balance() : 0;
    UI_Gain& g = OpenGain(c.type, c.num);
    EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_Gain);
    EXPECT_TRUE(g.m_Gold_Img_Obj->activeSelf()) << "the icon comes first";
    EXPECT_FALSE(g.m_GoldNum_Text_Obj->activeSelf());
    EXPECT_EQ(IconOf(g), AwardIcon(c.icon));
    w.Step(0.11f);
    EXPECT_TRUE(g.m_GoldNum_Text_Obj->activeSelf());
    EXPECT_FALSE(g.m_Confirm_Btn_Obj->activeSelf());
    EXPECT_EQ(PlayWorld::TextOf(g.m_GoldNum_Text_Obj), c.text());
    w.Step(0.11f);
    ASSERT_TRUE(g.m_Confirm_Btn_Obj->activeSelf());
    w.Step(3.0f);
    EXPECT_TRUE(w.Shown(UIID::UI_Gain)) << "the reward waits for the player";
    if (c.balance) {
        EXPECT_EQ(c.balance(), before) << "nothing is paid before the confirmation";
    }

    w.Tap(*g.m_Confirm_Btn_Obj);
    EXPECT_FALSE(w.Shown(UIID::UI_Gain));
    EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_Main);
    // Gives the payment a second to land. A boost loses that second again, so 300 granted may read
    // about 299; this is why kinds from 4 up are allowed a difference of 1.5 while gold and jewels
    // must match to 0.01.
    w.Step(1.0f);
    if (c.balance) {
        // Boost time starts running down at once.
        EXPECT_NEAR(c.balance() - before, c.gain < 0 ? double(rate * 3) : c.gain, c.type >= 4 ? 1.5 : 0.01);
    }
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // reached with an empty list.
    EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

// The row's name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, GainKinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

TEST(Gain, FestivalGoldShowsTheFestivalIconAndTheFestivalTurretItsOwnPictureAndName) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    // The mode has to change before the panel opens: the same kind 0 then takes its icon from the
    // second sprite list and pays into the second gold balance.
    w.game().OnGameMode(game::StaticData::festivalID);
    const uint64_t before = UserData::GetGold_2();
    UI_Gain& g = OpenGain(0, "700");
    EXPECT_EQ(IconOf(g), game::GameAward::instance->m_Award_Sprites_2[0].path);
    EXPECT_NE(IconOf(g), AwardIcon(0));
    w.Step(0.25f);
    w.Tap(*g.m_Confirm_Btn_Obj);
    w.Step(1.0f);
    EXPECT_EQ(UserData::GetGold_2(), before + 700) << "festival gold goes to the festival balance";

    // For kind 8 the amount is a level, not a count. Level 3 leads through its compound data to a
    // turret id, and that id to the picture and name the panel must show.
    const int level = 3;
    const game::TurretData* turret = UI_Config::GetTurretData(UI_Config::GetCompoundLevelData(level)->turretId);
    ASSERT_NE(turret, nullptr);
    UI_Gain& t = OpenGain(8, std::to_string(level), UIID::UI_Main);
    EXPECT_EQ(IconOf(t), turret->sprite);
    w.Step(0.25f);
    EXPECT_EQ(PlayWorld::TextOf(t.m_GoldNum_Text_Obj), UI_Config::GetTxt(turret->name));
    // Read right before the tap, so the one slot that disappears from the free list can only be
    // due to the confirmation.
    const size_t free = w.game().m_NoHasTurretItem_List.size();
    w.Tap(*t.m_Confirm_Btn_Obj);
    EXPECT_EQ(w.game().m_NoHasTurretItem_List.size(), free - 1) << "the turret's box takes a free slot at once";
    EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_Main);
}

// OnAddJewel is called directly in place of a finished advert. It may only open the panel: the
// balance has to stand still until the tap and then rise by exactly mainAddJewelNum.
TEST(Gain, TheAddJewelAdvertPaysItsJewelsOnlyThroughTheConfirmation) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    const double before = UserData::GetJewelValue();
    game::UI_Top::instance->OnAddJewel(); // the advert has paid
    ASSERT_TRUE(w.Shown(UIID::UI_Gain));
    w.Step(0.25f);
    EXPECT_EQ(UserData::GetJewelValue(), before);
    w.Tap(*UI_Gain::instance->m_Confirm_Btn_Obj);
    w.Step(1.0f);
    EXPECT_EQ(UserData::GetJewelValue(), before + game::StaticData::mainAddJewelNum);
}

// Every opener has saved its reward as taken before it opens the panel (the cool time runs, the offline
// stamp is renewed, the festival award is marked drawn), so a reward pushed aside is granted, not lost.
TEST(Gain, ASecondRewardBeforeTheFirstIsConfirmedShowsOnlyTheSecondAndBothArePaid) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    // Two rewards of different currencies are used so that each payment can be told apart from the
    // other.
    const double jewels = UserData::GetJewelValue();
    const uint64_t gold = UserData::GetGold();
    OpenGain(1, "50");
    w.Step(0.25f);
    // Starting the panel again must do two things: grant the waiting 50 jewels without a tap, and
    // hide the button until the gold has gone through its own stages.
    UI_Gain& g = OpenGain(0, "500"); // before the jewels were confirmed
    EXPECT_FALSE(g.m_Confirm_Btn_Obj->activeSelf()) << "the panel starts over for the new reward";
    w.Step(0.25f);
    EXPECT_EQ(PlayWorld::TextOf(g.m_GoldNum_Text_Obj), " + 500");
    EXPECT_EQ(IconOf(g), AwardIcon(0));
    w.Step(1.0f);
    EXPECT_EQ(UserData::GetJewelValue(), jewels + 50) << "the pushed-aside jewels arrived";
    EXPECT_EQ(UserData::GetGold(), gold) << "the gold waits for its confirmation";
    w.Tap(*g.m_Confirm_Btn_Obj);
    w.Step(1.0f);
    EXPECT_EQ(UserData::GetGold(), gold + 500);
    EXPECT_EQ(UserData::GetJewelValue(), jewels + 50) << "nothing is paid twice";

    // Closed by some other road (every panel closed) while presented: still paid.
    OpenGain(1, "7");
    // No frame runs between opening and closing, so the 7 jewels are owed even though neither
    // amount nor button has appeared yet. With the 50 from before, that makes the 57 expected
    // below.
    game::UIManager::CloseAllUI();
    w.Step(1.0f);
    EXPECT_EQ(UserData::GetJewelValue(), jewels + 57);
}

TEST(Gain, TitlesFollowTheOpenerAndWithoutConfirmationThePanelPaysAndClosesByItself) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    const std::pair<int, const char*> titles[] = {
        {0, "m_Gain_Title_Obj"}, {1, "txt_gain_vip_everyday_awary_title"}, {2, "txt_gain_finish_gametask_title"}};
    for (auto [gainType, key] : titles) {
        auto* g = dynamic_cast<UI_Gain*>(game::UIManager::OpenUI(UIID::UI_Gain, UIID::UI_None));
        g->Init(0, "10", 0, gainType, true);
        EXPECT_EQ(PlayWorld::TextOf(g->m_Gain_Title_Obj), UI_Config::GetTxt(key)) << gainType;
    }
    // The loop leaves rewards of 10 gold that nobody tapped, and those are paid too. Closing the
    // panel and waiting a second lets them arrive before the balance is read as the new starting
    // point.
    game::UIManager::CloseUIByID(UIID::UI_Gain);
    w.Step(1.0f);
    const uint64_t gold = UserData::GetGold();
    auto* g = dynamic_cast<UI_Gain*>(game::UIManager::OpenUI(UIID::UI_Gain, UIID::UI_None));
    // With false as the last argument there is no button. The amount appears after about 0.1 s and
    // stays for 0.8 s, so the panel is still open at 0.5 s and gone at 1.1 s.
    g->Init(0, "250", 0, 0, false);
    w.Step(0.5f);
    EXPECT_FALSE(g->m_Confirm_Btn_Obj->activeSelf());
    EXPECT_TRUE(w.Shown(UIID::UI_Gain));
    w.Step(0.6f);
    EXPECT_FALSE(w.Shown(UIID::UI_Gain)) << "confirmed by itself after the amount had shown for 0.8 s";
    w.Step(1.0f);
    EXPECT_EQ(UserData::GetGold(), gold + 250);
}

// The confirm button stands over the board: the tap that confirms must not also reach what lies under it.
TEST(Gain, TheTapThatConfirmsDoesNotOpenTheGiftBoxUnderTheButton) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    UI_Gain& g = OpenGain(1, "5");
    w.Step(0.5f);
    // The pointer only moves here, without a press. After a frame the board position under it
    // yields the slot behind the button, so the box is placed wherever the button stands instead
    // of in a fixed slot.
    engine::Input::SimulateMove(w.ScreenOf(*g.m_Confirm_Btn_Obj));
    w.Frame();
    const int id = w.game().GetClick_CompoundItemID(w.game().GetClick_PlanePos());
    game::Compound_Item* slot = w.game().GetCompoundItem(id);
    ASSERT_NE(slot, nullptr) << "the button no longer stands over a slot; move the test's box";
    // Empties the slot first, whatever the scene had put there, so that the box can go in.
    slot->IsCreateTurret(0);
    slot->OnCreateGift("1", 1);
    ASSERT_EQ(slot->itemState, game::CompoundState::Gift);
    w.Tap(*g.m_Confirm_Btn_Obj);
    EXPECT_FALSE(w.Shown(UIID::UI_Gain));
    w.Step(2.0f);
    EXPECT_EQ(slot->itemState, game::CompoundState::Gift) << "the box stays shut until it is tapped itself";
    // This second tap is the control: it shows that a tap at this very spot does open the box, so
    // the check above did not pass merely because the tap missed.
    w.Tap(*g.m_Confirm_Btn_Obj); // the same place, now on the board
    w.Step(2.0f);
    EXPECT_NE(slot->itemState, game::CompoundState::Gift);
}

// -1 and 10 lie just outside the valid range on either side. OpenUI is not told the kind, so the
// refusal happens in Init, when the panel is already open: it has to close again, hand control
// back to UI_Main and report one error that names the kind.
TEST(Gain, AKindOutsideZeroToNineIsRefusedAndNothingIsPaid) {
    for (int kind : {-1, 10, 42}) {
        SCOPED_TRACE(kind);
        // A fresh world for each kind keeps the error list down to the one entry that this kind
        // caused.
        PlayWorld w;
        w.Build();
        ASSERT_TRUE(w.ThroughLoading());
        const uint64_t gold = UserData::GetGold();
        const double jewels = UserData::GetJewelValue();
        OpenGain(kind, "100");
        EXPECT_FALSE(w.Shown(UIID::UI_Gain)) << "a panel that can never be confirmed would trap the player";
        EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_Main);
        ASSERT_EQ(w.errors.size(), 1u);
        EXPECT_NE(w.errors[0].find(std::to_string(kind)), std::string::npos) << w.errors[0];
        w.Step(1.0f);
        EXPECT_EQ(UserData::GetGold(), gold);
        EXPECT_EQ(UserData::GetJewelValue(), jewels);
    }
}

} // namespace
