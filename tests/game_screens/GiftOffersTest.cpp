// Gift offers, the award box and the rating prompt on the real play scene, driven through the pointer.
#include "PlayWorld.h"

#include "engine/render/CameraView.h"
#include "engine/services/RecordingAnalyticsSink.h"
#include "engine/ui/UiImage.h"
#include "game/board/Compound_Item.h"
#include "game/data/ConfigData.h"
#include "game/data/StaticData.h"
#include "game/rewards/GameAward.h"
#include "game/board/UI_UnlockAward.h"
#include "game/rewards/GameBox_Anim_2.h"
#include "game/battle/GameTra.h"
#include "game/rewards/GiftOffer.h"
#include "game/rewards/UFO_Anim.h"
#include "game/rewards/UI_AwardBox.h"
#include "game/rewards/UI_AwardBox_Item.h"
#include "game/rewards/UI_BigGift.h"
#include "game/rewards/UI_Rate.h"
#include "game/rewards/UI_SuccessGift.h"
#include "game/screens/UI_Main.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace play_test {
namespace {

using game::UIID;
using game::UserData;

// Searches depth first and returns the first match, or null when there is none. The root's own
// name is not compared, only its descendants.
engine::GameObject* FindDeep(engine::GameObject& root, const std::string& name) {
    for (engine::GameObject* c : root.children()) {
        if (c->name() == name) return c;
        if (engine::GameObject* d = FindDeep(*c, name)) return d;
    }
    return nullptr;
}

/// The play scene past loading, the free box stamped so that none drops by itself, and an empty board.
struct OfferWorld : PlayWorld {
    // Members are constructed before the constructor body runs Build, so the sink is there from
    // the first event of the scene.
    engine::RecordingAnalyticsSink analytics;
    // The gift lists are global and several tests overwrite them. This copy is taken before any
    // test body runs, and the destructor puts it back so that the next test finds the lists
    // unchanged.
    game::FreeGiftConfig savedGifts = game::UI_Config::freeGiftConfig;

    OfferWorld() {
        Build();
        // Stamped between building and loading, so the stamp is already set when play begins.
        UserData::SetTodayTime("CreatGift");
        EXPECT_TRUE(ThroughLoading());
        // Clears the 15 slots, ids 0 to 14, so that tests can count boxes and place their own
        // without meeting turrets.
        for (int i = 0; i < 15; ++i) game().GetCompoundItem(i)->IsCreateTurret(0);
        Step(0.1f);
    }
    ~OfferWorld() { game::UI_Config::freeGiftConfig = savedGifts; }

    game::Compound_Item& slot(int id) const { return *game().GetCompoundItem(id); }
    // Counts only boxes that sit in a slot. Boxes still waiting in m_AdvertGift_list are not
    // included, so a test that cannot wait for them to drop has to add that list's size.
    int Gifts() const {
        int n = 0;
        for (int i = 0; i < 15; ++i)
            if (slot(i).itemState == game::CompoundState::Gift) ++n;
        return n;
    }
    /// A tap on a point of the field through the main camera.
    void TapWorld(glm::vec3 p) {
        // The projected depth is dropped, as the pointer needs just x and y. Press and release
        // each get their own frame, so the game sees them as two separate events and not as one
        // state that cancels itself out.
        glm::vec3 s = engine::CameraView::main()->camera().WorldToScreen(p, game::Game::GetPointerScreenSize());
        engine::Input::SimulatePress({s.x, s.y});
        Frame();
        engine::Input::SimulateRelease({s.x, s.y});
        Frame();
    }
    /// Puts a big gift box into a slot and opens it with a tap once it has landed.
    void OpenBigBox(int id) {
        slot(id).OnCreateGift("0", 4);
        Step(0.7f);
        TapWorld(slot(id).transform().position());
        Step(0.4f); // the card zooms in
    }
    /// Confirms the gain panel when the scene has one showing.
    void ConfirmGain() {
        // Returning quietly when no panel is up lets callers use this after any claim, whether or
        // not it goes through the gain panel. The button is the last thing the panel shows, so it
        // is waited for before the tap. A failed ASSERT in here ends only this helper, not the
        // test that called it.
        if (!Shown(UIID::UI_Gain)) return;
        engine::GameObject* gain = game::UIManager::GetUi(UIID::UI_Gain);
        engine::GameObject* ok = FindDeep(*gain, "m_Confirm_Btn_Obj");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(StepUntil([&] { return ok->activeInHierarchy(); }, 2.0f));
        Tap(*ok);
    }
    // Builds one offer. odds is its weight in the draw, and freeType with freeNum describe the
    // extra item. The description key follows from the kind, so type 3 gives txt_gift_info_3.
    static game::FreeGiftData Gift(int drawType, int odds, int type, const char* num, int jewelPrice = 0, int freeType = 0,
                                   const char* freeNum = "") {
        game::FreeGiftData g;
        g.drawType = drawType;
        g.odds = odds;
        g.type = type;
        g.num = num;
        g.jewelPrice = jewelPrice;
        g.freeType = freeType;
        g.freeNum = freeNum;
        g.title = "txt_gift_title_super";
        g.info = "txt_gift_info_" + std::to_string(type);
        return g;
    }
};

// Opens four big boxes in a row. The first two lead to the gift, the third to the rating prompt
// because the player has not rated yet, and the fourth, after a rating, to the gift again.
TEST(GiftOffers, TheThirdBigBoxOfAPlayerWhoHasNotRatedOpensTheRatePromptAndRatingEndsIt) {
    OfferWorld w;
    for (int box = 1; box <= 4; ++box) {
        SCOPED_TRACE("big box " + std::to_string(box));
        // Slot 6 serves all four rounds; the check that it is NoHas after opening also confirms
        // that the next box has room.
        w.OpenBigBox(6);
        EXPECT_EQ(w.slot(6).itemState, game::CompoundState::NoHas);
        EXPECT_FALSE(w.game().isAppearFreeGift);
        const bool rate = box == 3;
        EXPECT_EQ(w.Shown(UIID::UI_Rate), rate);
        EXPECT_EQ(w.Shown(UIID::UI_BigGift), !rate);
        if (rate) {
            // Two stars: the thank-you page, and the prompt never comes again.
            game::UI_Rate& r = *game::UI_Rate::instance;
            // Children are counted from 0, so index 1 is the second star.
            w.Tap(*r.m_Start_List_Tra->GetChild(1));
            w.Tap(*r.m_Confirm_Btn_Obj);
            w.Step(0.4f);
            EXPECT_TRUE(r.m_Panel_Obj_2->activeSelf());
            EXPECT_TRUE(UserData::IsRated());
            w.Tap(*r.m_Close_Btn_Obj_2);
            EXPECT_FALSE(w.Shown(UIID::UI_Rate));
        } else {
            EXPECT_EQ(game::UI_BigGift::instance->UIType, 1);
            w.Tap(*game::UI_BigGift::instance->m_Return_Btn);
            EXPECT_FALSE(w.Shown(UIID::UI_BigGift));
        }
    }
}

// Two decisions are kept apart here: the rating alone decides about the gift boxes, while opening
// the store also needs an address that is a web page.
TEST(GiftOffers, TheRatePromptLightsStarsAndOnlyAGoodRatingOpensTheStoreAtAWebAddressAndPays) {
    struct Case {
        const char* name;
        int star;
        const char* url;
        bool opened;
        bool gift;
    };
    // star is an index from 0, so 4 means five stars. The second row is good enough for the gift
    // but its address must not be opened; the third has a proper address but too few stars for
    // either.
    const Case cases[] = {
        {"five stars", 4, "https://store.example.invalid/bulwark", true, true},
        {"four stars, an address that is no web page", 3, "javascript:alert(1)", false, true},
        {"three stars", 2, "https://store.example.invalid/bulwark", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The address reaches the game through the environment, so it has to be set before
        // ReloadSettings, and both before the world is built. After the loop the variable is
        // removed and the settings are read once more, so later tests do not inherit it.
        setenv("BULWARK_RATE_URL", c.url, 1);
        game::StaticData::ReloadSettings();
        OfferWorld w;
        const std::string urlBefore = engine::Platform::lastOpenedURL();
        ASSERT_NE(game::UIManager::OpenUI(UIID::UI_Rate, UIID::UI_None), nullptr);
        w.Step(0.4f);
        game::UI_Rate& r = *game::UI_Rate::instance;
        EXPECT_FALSE(r.m_Confirm_Btn_Obj->activeSelf()) << "no confirmation before a star";
        // Tapping a star lights it and all stars before it: index 2 lights 0, 1 and 2 and leaves 3
        // and 4 dark. Child 1 of each star is the lit part that the loop inspects.
        w.Tap(*r.m_Start_List_Tra->GetChild(static_cast<size_t>(c.star)));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(r.m_Start_List_Tra->GetChild(static_cast<size_t>(i))->GetChild(1)->activeSelf(), i <= c.star) << "star " << i;
        ASSERT_TRUE(r.m_Confirm_Btn_Obj->activeSelf());
        // A box may have landed already or still be queued, so the slots and the waiting list are
        // added together, both here and after the claim.
        const int pending0 = w.Gifts() + static_cast<int>(w.game().m_AdvertGift_list.size());
        w.Tap(*r.m_Confirm_Btn_Obj);
        EXPECT_TRUE(UserData::IsRated());
        EXPECT_EQ(engine::Platform::lastOpenedURL() != urlBefore, c.opened);
        if (c.opened) {
            EXPECT_EQ(engine::Platform::lastOpenedURL(), c.url);
        }
        EXPECT_EQ(w.Shown(UIID::UI_Rate), !c.gift) << "a low rating keeps the thank-you page up";
        w.ConfirmGain();
        w.Step(1.0f);
        const int pending = w.Gifts() + static_cast<int>(w.game().m_AdvertGift_list.size());
        EXPECT_EQ(pending > pending0, c.gift) << "the gift boxes of a good rating";
        auto rates = w.analytics.Named("OnClick_Rate");
        ASSERT_FALSE(rates.empty());
        // The report carries the index, not the number of stars: five stars are sent as Rate_4.
        EXPECT_EQ(std::get<std::string>(rates.front().value), "Rate_" + std::to_string(c.star));
    }
    unsetenv("BULWARK_RATE_URL");
    game::StaticData::ReloadSettings();
}

// Closing without choosing a star must not count as a rating, because IsRated is what keeps the
// prompt from coming back.
TEST(GiftOffers, ClosingTheStarPageLeavesTheCountdownToDecide) {
    OfferWorld w;
    game::UIManager::OpenUI(UIID::UI_Rate, UIID::UI_None);
    w.Step(0.4f);
    w.Tap(*game::UI_Rate::instance->m_Close_Btn_Obj_1);
    EXPECT_FALSE(w.Shown(UIID::UI_Rate));
    EXPECT_FALSE(UserData::IsRated());
}

TEST(GiftOffers, TheBigGiftDrawsByWeightAndItsClaimGrantsTheExtraItemItShows) {
    OfferWorld w;
    auto& list = game::UI_Config::freeGiftConfig.freeGifts_Super;
    // Only the middle entry has a weight, so the draw has to return index 1 each time. It pays 7
    // jewels and carries 500 gold as its extra item.
    list = {OfferWorld::Gift(0, 0, 0, "100"), OfferWorld::Gift(0, 5, 1, "7", 0, 0, "500"), OfferWorld::Gift(0, 0, 0, "100")};
    UserData::SetGold(0);
    const double jewels0 = UserData::GetJewelValue();
    // A draw that ignored the weights would pick the middle of three entries five times running in
    // only 1 of 243 cases, so five rounds are enough to notice it.
    for (int round = 0; round < 5; ++round) {
        game::UIManager::OpenUI(UIID::UI_BigGift, UIID::UI_None);
        game::UI_BigGift::instance->Init(1);
        EXPECT_EQ(game::UI_BigGift::instance->id, 1);
    }
    w.Step(0.4f);
    game::UI_BigGift& g = *game::UI_BigGift::instance;
    EXPECT_TRUE(g.m_FreeItem_Obj->activeSelf());
    EXPECT_EQ(PlayWorld::TextOf(&g.m_Info_Obj->gameObject()), "Get 7 jewels");
    EXPECT_TRUE(g.m_Draw_Btn->activeSelf());
    EXPECT_FALSE(g.m_FreeBuy_Btn->activeSelf());
    EXPECT_FALSE(g.m_JewelBuy_Btn->activeSelf());
    w.Tap(*g.m_Draw_Btn);
    EXPECT_FALSE(w.Shown(UIID::UI_BigGift));
    w.ConfirmGain();
    w.Step(1.0f);
    EXPECT_EQ(UserData::GetGold(), 500u) << "the extra item";
    EXPECT_DOUBLE_EQ(UserData::GetJewelValue(), jewels0 + 7);
}

TEST(GiftOffers, ClaimButtonsFollowTheDrawTypeAndAJewelClaimPaysThroughTheTopBar) {
    struct Case {
        int drawType;
        int price;
        bool draw, advert, jewel;
    };
    // Type 0 is a free claim, 1 an advert, 2 a payment in jewels and 3 a choice between advert and
    // jewels. A jewel button also needs a price, so type 2 at price 0 shows no claim button, and
    // neither does the unknown type 7.
    const Case cases[] = {{0, 0, true, false, false}, {1, 0, false, true, false}, {2, 30, false, false, true},
                          {2, 0, false, false, false}, {3, 20, false, true, true}, {7, 20, false, false, false}};
    OfferWorld w;
    auto& list = game::UI_Config::freeGiftConfig.freeGifts_UFO;
    for (const Case& c : cases) {
        SCOPED_TRACE("drawType " + std::to_string(c.drawType) + " price " + std::to_string(c.price));
        // With a single entry of weight 1 the draw has no choice, so Init(2), which reads the UFO
        // list, shows exactly this row.
        list = {OfferWorld::Gift(c.drawType, 1, 3, "0", c.price)};
        game::UIManager::OpenUI(UIID::UI_BigGift, UIID::UI_None);
        game::UI_BigGift& g = *game::UI_BigGift::instance;
        g.Init(2);
        EXPECT_EQ(g.m_Draw_Btn->activeSelf(), c.draw);
        EXPECT_EQ(g.m_FreeBuy_Btn->activeSelf(), c.advert);
        EXPECT_EQ(g.m_JewelBuy_Btn->activeSelf(), c.jewel);
        // The way out must be there for each row, since two of them offer no claim button at all
        // and the panel could not be left otherwise.
        EXPECT_TRUE(g.m_Return_Btn->activeSelf());
        EXPECT_EQ(PlayWorld::TextOf(&g.m_Info_Obj->gameObject()), "Get 4 gift boxes");
        if (c.jewel) {
            EXPECT_EQ(PlayWorld::TextOf(g.m_JewelBuy_Btn->GetChild(0)), std::to_string(c.price));
        }
    }
    // Too few jewels: nothing is spent or granted and the offer stays; enough: paid, reported, granted.
    list = {OfferWorld::Gift(2, 1, 1, "50", 30)};
    game::UIManager::OpenUI(UIID::UI_BigGift, UIID::UI_None);
    game::UI_BigGift::instance->Init(2);
    w.Step(0.4f);
    // 10 jewels do not cover the price of 30, so the tap must change nothing. With 40 the same
    // offer is paid and its 50 jewels are granted: 40 - 30 + 50 = 60.
    UserData::SetJewel(10);
    w.Tap(*game::UI_BigGift::instance->m_JewelBuy_Btn);
    w.Step(1.0f);
    EXPECT_DOUBLE_EQ(UserData::GetJewelValue(), 10);
    EXPECT_TRUE(w.Shown(UIID::UI_BigGift));
    UserData::SetJewel(40);
    w.Tap(*game::UI_BigGift::instance->m_JewelBuy_Btn);
    w.ConfirmGain();
    w.Step(1.0f);
    EXPECT_DOUBLE_EQ(UserData::GetJewelValue(), 60);
    auto used = w.analytics.Named("UseJewel");
    // One entry for two taps: the refused attempt must not be reported as jewels spent.
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(std::get<std::string>(used[0].value), "FreeBigGift_30");
}

TEST(GiftOffers, TheCaughtUFOOpensTheGiftInItsUFOForm) {
    OfferWorld w;
    // Shortens the wait for the UFO so that it appears within the next 0.1 s step.
    w.game().UFOTime = 0.02f;
    w.Step(0.1f);
    // The UFO is found by its component among the other objects. Those already marked as destroyed
    // are skipped, as they can still be listed among the children.
    engine::GameObject* ufo = nullptr;
    for (engine::GameObject* o : game::GameTra::instance->m_Other_Tra->children())
        if (!o->isDestroyed() && o->GetComponent<game::UFO_Anim>()) ufo = o;
    ASSERT_NE(ufo, nullptr);
    // Waits until the UFO has flown near the middle, because the tap is projected through the main
    // camera. Its position is read again for the tap itself, since it keeps moving.
    ASSERT_TRUE(w.StepUntil([&] { return std::abs(ufo->transform().position().x) < 1.0f; }, 10.0f));
    w.TapWorld(ufo->transform().position());
    ASSERT_TRUE(w.Shown(UIID::UI_BigGift));
    EXPECT_EQ(game::UI_BigGift::instance->UIType, 2);
    EXPECT_FALSE(w.game().isAppearUFO);
}

TEST(GiftOffers, TheWinGiftStartsTheNextLevelOnceWhenTheOfferCloses) {
    OfferWorld w;
    w.Step(1.1f); // past the start that the loading screen hands over
    ASSERT_TRUE(w.StepUntil([&] { return w.game().gameState == game::GameState::Playing; }, 3.0f));
    // The state of a won level is set by hand: Result, with isOpenGift marking that an offer is
    // pending. The test then checks that the next level waits while the card is open, starts
    // within 1.5 s of closing it, and that the mark is cleared.
    w.game().gameState = game::GameState::Result;
    w.game().isOpenGift = true;
    engine::GameObject& box = w.scene->Instantiate(*w.game().m_SuccessGift, game::GameTra::instance->m_Other_Tra);
    box.GetComponent<game::GameBox_Anim_2>()->Init({0.5f, 0.0f, 5.0f});
    w.Step(0.5f);
    w.TapWorld({0.5f, 0.3f, 5.0f});
    ASSERT_TRUE(w.Shown(UIID::UI_SuccessGift));
    // Twice the time that the start is given further down, so a level that did not wait for the
    // offer would show up here.
    w.Step(3.0f); // and the card has zoomed in
    EXPECT_EQ(w.game().gameState, game::GameState::Result) << "no level starts while the offer is read";
    w.Tap(*game::UI_SuccessGift::instance->m_Return_Btn);
    EXPECT_FALSE(w.Shown(UIID::UI_SuccessGift));
    EXPECT_TRUE(w.StepUntil([&] { return w.game().gameState == game::GameState::Playing; }, 1.5f));
    EXPECT_FALSE(w.game().isOpenGift);
}

TEST(GiftOffers, TheWinGiftsFreeClaimIsGrantedWithItsIcons) {
    OfferWorld w;
    game::UI_Config::freeGiftConfig.freeGifts_Win = {OfferWorld::Gift(0, 1, 0, "2500")};
    game::UIManager::OpenUI(UIID::UI_SuccessGift, UIID::UI_None);
    // Reopened with the new list: the weights are read when the panel is made, so rebuild them.
    game::UI_SuccessGift& s = *game::UI_SuccessGift::instance;
    // Must run before Init, which draws from itemDic and odds; with the old weights the draw would
    // not know the new list.
    game::GiftOffer::BuildOdds(game::UI_Config::freeGiftConfig.freeGifts_Win, s.itemDic, s.odds);
    s.Init();
    w.Step(0.4f);
    UserData::SetGold(0);
    EXPECT_EQ(PlayWorld::TextOf(&s.m_Info_Obj->gameObject()), "Get 2.5K gold");
    w.Tap(*s.m_Draw_Btn);
    EXPECT_FALSE(w.Shown(UIID::UI_SuccessGift));
    // No confirmation is tapped here: after the claim the 2500 gold has to arrive by itself within
    // the second.
    w.Step(1.0f);
    EXPECT_EQ(UserData::GetGold(), 2500u);
}

TEST(AwardBox, CollectingGrantsExactlyThePlacesShownAtOpeningAndKeepsAFestivalTurretWithoutRoom) {
    for (bool fullBoard : {false, true}) {
        SCOPED_TRACE(fullBoard ? "full board" : "room on the board");
        OfferWorld w;
        UserData::SetGold(0);
        UserData::SetDoubleHarmTime(0);
        // The arguments are the place in the box, the kind and the amount. Place 0 holds 1500
        // gold, place 4 a festival turret of level 3 and place 7 120 seconds of double damage, so
        // the kinds read in order of place are 0, 8 and 9.
        UserData::SetAwardBox(0, "0", "1500");
        UserData::SetAwardBox(4, "8", "3");
        UserData::SetAwardBox(7, "9", "120");
        if (fullBoard)
            for (int i = 5; i < 15; ++i) w.slot(i).IsCreateTurret(1);
        w.Tap(*game::UI_Main::instance->m_AwardBox_Btn_Obj);
        ASSERT_TRUE(w.Shown(UIID::UI_AwardBox));
        w.Step(0.4f);
        game::UI_AwardBox& box = *game::UI_AwardBox::instance;
        EXPECT_EQ(box.awardTypes, (std::vector<int>{0, 8, 9}));
        // Every kind shows a picture and an amount, double damage too.
        auto* place7 = box.m_Award_List_Tra->GetChild(7);
        EXPECT_TRUE(place7->GetChild(0)->activeSelf());
        // As on the gain panel, kind 9 takes the picture at index 8.
        EXPECT_EQ(place7->GetChild(0)->GetComponent<engine::UiImage>()->sprite, game::GameAward::instance->m_Award_Sprites[8]);
        EXPECT_EQ(PlayWorld::TextOf(place7->GetChild(1)), "+ " + game::UI_Config::OnTimeText(120));
        EXPECT_EQ(PlayWorld::TextOf(box.m_Award_List_Tra->GetChild(0)->GetChild(1)), "+ 1.5K");
        EXPECT_FALSE(box.m_Award_List_Tra->GetChild(1)->GetChild(0)->activeSelf()) << "an empty place shows nothing";
        // A prize that lands while the panel is open is not part of this collection.
        UserData::SetAwardBox(2, "1", "10");
        const int gifts0 = w.Gifts();
        // Called directly, not through the claim button, so this test covers the collecting alone,
        // without an advert.
        box.OnDraw();
        EXPECT_FALSE(w.Shown(UIID::UI_AwardBox));
        w.Step(1.0f);
        EXPECT_EQ(UserData::GetGold(), 1500u);
        // 120 seconds were granted and one has been stepped through since, hence 119.
        EXPECT_NEAR(UserData::GetDoubleHarmTime(), 119.0f, 1.5f);
        EXPECT_TRUE(UserData::GetAwardBoxSlot(0).IsEmpty());
        EXPECT_TRUE(UserData::GetAwardBoxSlot(7).IsEmpty());
        EXPECT_EQ(UserData::GetAwardBoxSlot(2).type, 1) << "kept for the next collection";
        // With room, the turret leaves place 4 and turns up as one more gift box on the board.
        // Without room it has to stay in its place, so that it is not lost.
        EXPECT_EQ(UserData::GetAwardBoxSlot(4).IsEmpty(), !fullBoard);
        EXPECT_EQ(w.Gifts() - gifts0, fullBoard ? 0 : 1) << "the festival turret arrives boxed";
        auto opened = w.analytics.Named("OnClick");
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(std::get<std::string>(opened.front().value), "AwardBox");
    }
}

// The claim button must see that there is nothing to collect and simply close the panel, with no
// prompt in between and no gold paid.
TEST(AwardBox, CollectingAnEmptyBoxGrantsNothingAndClosesWithoutAnAdvert) {
    OfferWorld w;
    UserData::SetGold(0);
    w.Tap(*game::UI_Main::instance->m_AwardBox_Btn_Obj);
    ASSERT_TRUE(w.Shown(UIID::UI_AwardBox));
    w.Step(0.4f);
    EXPECT_TRUE(game::UI_AwardBox::instance->awardTypes.empty());
    w.Tap(*game::UI_AwardBox::instance->m_FreeDraw_Btn_Obj);
    EXPECT_FALSE(w.Shown(UIID::UI_AwardBox));
    EXPECT_FALSE(w.Shown(UIID::UI_Prompt)) << "nothing to watch an advert for";
    w.Step(1.0f);
    EXPECT_EQ(UserData::GetGold(), 0u);
}

} // namespace
} // namespace play_test

namespace play_test {
namespace {

TEST(GiftOffers, TheUnlockRewardOfGiftBoxesDropsOneBoxPerLevelOfTheTopRecordIntoTheBoard) {
    OfferWorld w;
    const std::string levels = game::GameAward::GetAdvertGiftLevels();
    // The levels come as one text with slashes between them, one box for each: a text such as
    // 1/2/3 has two slashes and so means three boxes.
    const int boxes = static_cast<int>(std::count(levels.begin(), levels.end(), '/')) + 1;
    ASSERT_GE(boxes, 1);
    w.game().Open_UnlockAward(3); // the unlock of level 3 pays gift boxes
    // The award panel appears some time after the call, so the pointer is fetched again on each
    // poll, and the null test keeps the condition false until the panel exists.
    game::UI_UnlockAward* u = nullptr;
    ASSERT_TRUE(w.StepUntil([&] {
        u = game::UI_UnlockAward::instance;
        return u && u->m_Confirm_Btn_Obj->activeInHierarchy();
    }, 5.0f));
    // Without level data the value becomes -1, so the check fails with a message instead of
    // following a null pointer.
    ASSERT_EQ(u->levelData ? u->levelData->unlockAwardType : -1, 3);
    w.Step(0.3f);
    w.Tap(*u->m_Confirm_Btn_Obj);
    // The award is claimed in two stages: the confirm button leads to the draw button, which has
    // to be visible before it can be tapped.
    ASSERT_TRUE(w.StepUntil([&] { return u->m_Draw_Btn_Obj->activeInHierarchy(); }, 3.0f));
    w.Step(0.4f);
    const int gifts0 = w.Gifts();
    w.Tap(*u->m_Draw_Btn_Obj);
    w.ConfirmGain();
    // The boxes need time to drop, so the count is polled until it matches exactly. The empty
    // waiting list checked next shows that no further box would follow.
    ASSERT_TRUE(w.StepUntil([&] { return w.Gifts() - gifts0 == boxes; }, 3.0f)) << w.Gifts() - gifts0 << " boxes";
    EXPECT_TRUE(w.game().m_AdvertGift_list.empty());
}

} // namespace
} // namespace play_test
