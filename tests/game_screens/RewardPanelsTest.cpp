// Upgrades, the free upgrade, the boost panel, the turret shop, the free-buy prompt and the shop on the
// real play scene, driven through the pointer.
#include "PlayWorld.h"

#include "engine/ui/UiImage.h"
#include "game/battle/GameTra.h"
#include "game/board/Compound_Item.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/rewards/UI_AddTime.h"
#include "game/rewards/UI_FreeUpgradeTurret.h"
#include "game/rewards/UI_PromptFreeBuy.h"
#include "game/rewards/UI_Shop.h"
#include "game/rewards/UI_TurretShop.h"
#include "game/rewards/UI_TurretShop_Item.h"
#include "game/rewards/UI_Upgrade.h"
#include "game/rewards/UI_Upgrade_Item.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Main.h"
#include "game/screens/UI_Top.h"

#include <gtest/gtest.h>

#include <cstdio>

using game::UI_Bottom;
using game::UI_Config;
using game::UIID;
using game::UserData;
using play_test::PlayWorld;

namespace {

// Half a second first: a panel's card zooms in when it opens, so its buttons settle only then.
void Tap(PlayWorld& w, const engine::GameObject& element) {
    w.Step(0.5f);
    w.Tap(element);
}

// Null counts as off, and so does an element that is itself active under a hidden parent. The
// checks below rely on this to mean "the player can see it".
bool On(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
// The price label is expected to be the button's first child; a missing button passes null on
// instead of being dereferenced.
std::string PriceOf(const engine::GameObject* btn) { return PlayWorld::TextOf(btn ? btn->GetChild(0) : nullptr); }

// Opens the panel from the bottom bar, as a player would, and returns the panel's own row rather
// than a copy. The id must be one that has a row, since the result of GetItem is dereferenced
// straight away. Id 0 is the turret attack and id 1 the buy price.
game::UI_Upgrade_Item& OpenUpgradeRow(PlayWorld& w, int id) {
    Tap(w, *UI_Bottom::instance->m_Upgrade_Btn_Obj);
    EXPECT_TRUE(w.Shown(UIID::UI_Upgrade));
    return *game::UI_Upgrade::instance->GetItem(id);
}

// Counts the slots in any state but NoHas, so a box that has not opened counts as well as a
// turret. The free buy can then be checked without waiting for a box to open.
int Occupied() {
    int n = 0;
    for (engine::GameObject* s : game::GameTra::instance->m_Turret_Tra->children())
        if (auto* c = s->GetComponent<game::Compound_Item>(); c && c->itemState != game::CompoundState::NoHas) ++n;
    return n;
}

// Turret attack: fixed prices at levels 5/10/20/30/50, otherJewelPrices 0/0/30/60/90/120, top level 100.
TEST(Upgrade, RowsShowFixedAndFormulaPricesTheJewelAndAdvertOffersAndTheTopLevelLook) {
    struct Case {
        const char* name;
        int level;
        bool fixed;     ///< a level listed in jewelLevels: its goldPrices entry
        uint64_t jewels; ///< 0: neither jewel nor advert offer
        bool top;
    };
    // The jewel price follows the number of listed levels already passed. Level 7 has passed only
    // 5, so it reads entry 1, which is 0, and has no offer; level 12 has passed 5 and 10, so it
    // reads entry 2, which is 30.
    const Case cases[] = {
        {"a listed level takes its fixed prices", 5, true, 20, false},
        {"a formula level below the first offer has neither offer", 7, false, 0, false},
        {"a formula level past two listed levels offers otherJewelPrices[2]", 12, false, 30, false},
        {"the top level hides every button", 100, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld w;
        // The level is set before Build, so the scene comes up with it already in the saved data.
        UserData::SetTurretAttackLevel(c.level);
        w.Build();
        ASSERT_TRUE(w.ThroughLoading());
        game::UI_Upgrade_Item& row = OpenUpgradeRow(w, 0);
        const game::UpgradeData& d = *UI_Config::GetUpgradeData(0);
        // Fixed levels are priced apart from the formula (twice it in the packaged table).
        const uint64_t gold = c.fixed ? std::stoull(game::GameTools::Split(d.goldPrices)[0])
                                      : UI_Config::GetUpgradePrice(std::stod(d.basicsPrices), c.level, d.var_1, d.var_2,
                                                                  d.var_3, d.var_4, d.var_5);
        EXPECT_EQ(On(row.m_GoldUpgrade_Btn_Obj), !c.top);
        // The jewel and advert buttons come and go together, so one number in the case decides
        // both.
        EXPECT_EQ(On(row.m_JewelUpgrade_Btn_Obj), c.jewels > 0);
        EXPECT_EQ(On(row.m_FreeUpgrade_Btn_Obj), c.jewels > 0);
        EXPECT_EQ(On(row.m_MaxLevel_Prompt_Obj), c.top);
        EXPECT_EQ(On(row.m_Next_Obj), !c.top);
        EXPECT_EQ(On(&row.m_NextForce_Text->gameObject()), !c.top);
        // At the top level there is no price to read and no level left to buy, so the purchase
        // steps are skipped.
        if (c.top) continue;
        EXPECT_EQ(PriceOf(row.m_GoldUpgrade_Btn_Obj), UI_Config::OnNumConversions(gold, 2));
        if (c.jewels) {
            EXPECT_EQ(PriceOf(row.m_JewelUpgrade_Btn_Obj), std::to_string(c.jewels));
        }

        // One gold short buys nothing; the exact price buys one level and the row moves on.
        UserData::SetGold(gold - 1);
        Tap(w, *row.m_GoldUpgrade_Btn_Obj);
        EXPECT_EQ(UserData::GetTurretAttackLevel(), c.level);
        // The failed purchase can leave a prompt over the panel. No advert is ready in this world,
        // so a shortfall ends in UI_Prompt; it is closed so that the next tap reaches the row's
        // button.
        game::UIManager::CloseUIByID(UIID::UI_Prompt);
        UserData::SetGold(gold);
        Tap(w, *row.m_GoldUpgrade_Btn_Obj);
        EXPECT_EQ(UserData::GetTurretAttackLevel(), c.level + 1);
        // The balance was set to exactly the price, so anything other than 0 means that a
        // different sum was charged from the one shown.
        EXPECT_EQ(UserData::GetGold(), 0u);
        // Levels are padded to two digits: after buying from level 5 the row reads "Lv.06", and
        // from level 12 "Lv.13".
        char lv[16];
        std::snprintf(lv, sizeof lv, "Lv.%02d", c.level + 1);
        EXPECT_EQ(PlayWorld::TextOf(&row.m_Level_Text->gameObject()), lv);
    }
}

TEST(Upgrade, EffectTextsShowTheValueAPersonWouldWrite) {
    EXPECT_EQ(game::UI_Upgrade_Item::EffectText(1, 14), "89.6%"); // 1 - 0.008 x 13, not 89.60001
    // Level 1 is the starting point with no bonus yet, so the effect counts the levels above the
    // first: level 100 is 99 steps, and 99 x 5% gives the 495% expected next.
    EXPECT_EQ(game::UI_Upgrade_Item::EffectText(0, 1), "0%");
    EXPECT_EQ(game::UI_Upgrade_Item::EffectText(0, 100), "495%");
    EXPECT_EQ(game::UI_Upgrade_Item::EffectText(3, 2), "6%");
    EXPECT_EQ(game::UI_Upgrade_Item::EffectText(4, 4), "135%");
}

TEST(Upgrade, ThePriceUpgradeLowersTheBuyButtonsPriceAtOnce) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    // Taken before the upgrade, because the purchase changes buyPrice in the running game.
    const uint64_t before = w.game().buyPrice;
    game::UI_Upgrade_Item& row = OpenUpgradeRow(w, 1);
    // The row's own price is handed over as the whole balance, so the purchase goes through
    // whatever the table asks.
    UserData::SetGold(row.goldNum);
    Tap(w, *row.m_GoldUpgrade_Btn_Obj);
    ASSERT_EQ(UserData::GetTurretPriceLevel(), 2);
    EXPECT_LT(w.game().buyPrice, before);
    // Being lower is not enough: the new price must also be what the shared price function gives
    // from basicPrice, so the running game and the formula cannot drift apart.
    EXPECT_EQ(w.game().buyPrice, UI_Config::GetBuyPrice(w.game().basicPrice, 0));
    EXPECT_EQ(PlayWorld::TextOf(&UI_Bottom::instance->m_BuyPrice_Text->gameObject()),
              UI_Config::OnNumConversions(w.game().buyPrice, 2));
    // Price level 2 is one step above the first: 1 - 0.008 x 1 = 99.2%.
    EXPECT_EQ(PlayWorld::TextOf(&row.m_CurForce_Text->gameObject()), "99.2%");
}

TEST(FreeUpgrade, AnOfferAfterEnoughBuysAcceptedForJewelsBoxesAHigherTurretThatARestartBeforeItOpensUndoes) {
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "the box opens before the game ends" : "the game ends before the box opens");
        // The store stands outside the inner block so that it outlives the first world and hands
        // its saved values to the second. The first world must be gone before the second is built,
        // which the block's end takes care of.
        engine::MemorySettingsStore store;
        int slotId = -1;
        int boughtLevel = 0;
        int newLevel = 0;
        {
            PlayWorld w(&store);
            w.Build();
            ASSERT_TRUE(w.ThroughLoading());
            UI_Bottom& bar = *UI_Bottom::instance;
            int buys = 0;
            // 5 to 14 a buy against a threshold of 100: the 8th to the 20th buy brings the offer.
            while (!w.Shown(UIID::UI_FreeUpgradeTurret) && buys < 20) {
                // The price is read afresh each round, so every buy is paid exactly, even if an
                // earlier one moved it.
                UserData::SetGold(w.game().buyPrice);
                Tap(w, *bar.m_BuyTurret_Btn_Obj);
                ++buys;
                // Leaves before the board is emptied: the offer is about the turret just bought,
                // and its slot must still hold that turret for the checks below.
                if (w.Shown(UIID::UI_FreeUpgradeTurret)) break;
                // Empty the board again so that it never fills.
                for (engine::GameObject* s : game::GameTra::instance->m_Turret_Tra->children())
                    if (auto* c = s->GetComponent<game::Compound_Item>(); c && c->level > 0) c->IsCreateTurret(0);
            }
            ASSERT_TRUE(w.Shown(UIID::UI_FreeUpgradeTurret));
            // Seven buys add at most 7 x 14 = 98, which is short of 100, so the eighth is the
            // earliest that can bring the offer. At the other end 20 x 5 = 100, which is why the
            // loop may stop at 20.
            EXPECT_GE(buys, 8);
            EXPECT_EQ(w.game().GetFreeUpdateCounter(), 0) << "the counter starts again after an offer";
            auto& offer = *game::UI_FreeUpgradeTurret::instance;
            EXPECT_EQ(offer.newLevel, UI_Config::GetFreeUpdateGiftLevel(offer.nowLevel));
            EXPECT_TRUE(offer.nowTurretObj.Get() && offer.newTurretObj.Get()) << "both models are on show";
            auto* slot = offer.Item_Obj.Get()->GetComponent<game::Compound_Item>();
            // Kept beyond this world's life, since after the restart the slot has to be found
            // again by number.
            slotId = slot->itemId;
            boughtLevel = offer.nowLevel;
            ASSERT_EQ(slot->level, boughtLevel);

            const double price = offer.jewelPrice;
            ASSERT_GT(price, 0);
            // Exactly the price, so a balance of 0 after the tap shows that the whole sum was
            // taken, once.
            UserData::SetJewel(price);
            w.Step(0.2f);
            Tap(w, *offer.m_JewelUpdate_Btn);
            EXPECT_EQ(UserData::GetJewelValue(), 0);
            EXPECT_FALSE(w.Shown(UIID::UI_FreeUpgradeTurret));
            EXPECT_EQ(slot->itemState, game::CompoundState::Gift) << "the bought turret became a box";
            EXPECT_TRUE(slot->boxObj.Get());
            EXPECT_FALSE(offer.nowTurretObj.Get() || offer.newTurretObj.Get()) << "the models went with the panel";
            // Read while the first world still stands; the comparison after the restart needs it
            // when the panel is gone.
            newLevel = offer.newLevel;
            w.Step(0.5f);
            EXPECT_EQ(game::UserData::GetTurretCompound_Item(slotId), boughtLevel) << "saved: the bought turret until it opens";
            if (opened) {
                // One second more than the box needs, so the opening does not hang on the exact
                // frame.
                w.Step(11.0f); // a box opens by itself after 10 s
                EXPECT_EQ(slot->level, newLevel);
            }
        }
        // After a restart the slot holds what was saved: the bought turret, or the higher one once opened.
        PlayWorld again(&store);
        again.Build();
        ASSERT_TRUE(again.ThroughLoading());
        // The slot's itemId is used as its child index under m_Turret_Tra, so the order of the
        // slots must be the same after a restart.
        auto* slot = game::GameTra::instance->m_Turret_Tra->GetChild(slotId)->GetComponent<game::Compound_Item>();
        EXPECT_EQ(slot->level, opened ? newLevel : boughtLevel);
        EXPECT_EQ(again.game().GetFreeUpdateCounter(), 0) << "the counter lives only in memory";
    }
}

TEST(FreeUpgrade, NoOfferForATurretAtTheTopOfTheChain) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    const int top = UI_Config::compoundLevelConfig.maxLevel;
    // At 5 or more a buy, 25 buys add at least 125, well past the threshold of 100. A lower turret
    // would have brought the offer by then.
    for (int i = 0; i < 25; ++i) {
        // Calls the game directly instead of tapping the buy button, because the test has to
        // choose the level that is bought.
        w.game().OnBuyTurret(top, 0);
        for (engine::GameObject* s : game::GameTra::instance->m_Turret_Tra->children())
            if (auto* c = s->GetComponent<game::Compound_Item>(); c && c->level > 0) c->IsCreateTurret(0);
    }
    EXPECT_FALSE(w.Shown(UIID::UI_FreeUpgradeTurret));
    // The counter is not set back when the offer is held back, unlike after a real offer, where it
    // returns to 0.
    EXPECT_GE(w.game().GetFreeUpdateCounter(), game::StaticData::freeUpdateTurret_Sum) << "it waits for a lower buy";
}

TEST(TurretShop, TheLevelAfterTheTopIsLockedAndTheFreeBuysCoolDownSurvivesARestart) {
    engine::MemorySettingsStore store;
    int freeLevel = 0;
    {
        PlayWorld w(&store);
        // Two calls raise the top from 1 to 3, and they come before Build so that the shop is made
        // from that level.
        for (int i = 1; i < 3; ++i) UserData::SetTurretCompoundLevel(); // top = 3
        w.Build();
        ASSERT_TRUE(w.ThroughLoading());
        ASSERT_TRUE(w.MakeAdvertReady());
        Tap(w, *UI_Bottom::instance->m_TurretShop_Btn_Obj);
        ASSERT_TRUE(w.Shown(UIID::UI_TurretShop));
        auto& shop = *game::UI_TurretShop::instance;
        // With a top of 3 the shop holds rows 1 to 4: the three reached levels and one locked row
        // as a preview.
        for (int level = 1; level <= 4; ++level) EXPECT_TRUE(shop.GetItem(level)) << level;
        EXPECT_FALSE(shop.GetItem(5)) << "nothing past one above the top";
        game::UI_TurretShop_Item& locked = *shop.GetItem(4);
        EXPECT_TRUE(On(locked.m_Unlock_Img_Obj));
        EXPECT_TRUE(On(&locked.m_ItemShade_Img->gameObject()));
        EXPECT_FALSE(On(locked.m_GoldBuy_Btn_Obj) || On(locked.m_JewelBuy_Btn_Obj) || On(locked.m_FreeBuy_Btn_Obj));

        // Which row can be bought free depends on the top level's table entry, so the test looks
        // it up instead of fixing a number.
        freeLevel = UI_Config::GetCompoundLevelData(3)->freeBuyLevel;
        game::UI_TurretShop_Item& row = *shop.GetItem(freeLevel);
        ASSERT_TRUE(On(row.m_FreeBuy_Btn_Obj)) << "never bought free: the offer is there";
        // The free offer takes the place of both paid buttons rather than standing beside them.
        EXPECT_FALSE(On(row.m_GoldBuy_Btn_Obj) || On(row.m_JewelBuy_Btn_Obj));
        const int before = Occupied();
        Tap(w, *row.m_FreeBuy_Btn_Obj);
        ASSERT_TRUE(w.WatchAdvert());
        EXPECT_EQ(Occupied(), before + 1);
        EXPECT_EQ(UserData::GetBuyLevelSum(freeLevel), 1) << "counted as every buy is";
        // The button goes as soon as the advert has paid, without the shop being opened again.
        EXPECT_FALSE(On(row.m_FreeBuy_Btn_Obj));
    }
    PlayWorld again(&store);
    // Only half a minute passes on the game's clock, too little to end the cool-down that the
    // first world began.
    again.clock_.AdvanceSeconds(30);
    UserData::SetTodayTime("OffLine"); // back at once: no offline earnings panel over the bar
    again.Build();
    ASSERT_TRUE(again.ThroughLoading());
    Tap(again, *UI_Bottom::instance->m_TurretShop_Btn_Obj);
    EXPECT_FALSE(On(game::UI_TurretShop::instance->GetItem(freeLevel)->m_FreeBuy_Btn_Obj)) << "still cooling down";
    // The shop is closed before the clock jumps and opened after it, so the last check is of what
    // a fresh opening shows.
    Tap(again, *UI_Bottom::instance->m_CloseUI_Btn_Obj);
    again.clock_.AdvanceSeconds(game::StaticData::freeBuyCoolTime);
    Tap(again, *UI_Bottom::instance->m_TurretShop_Btn_Obj);
    EXPECT_TRUE(On(game::UI_TurretShop::instance->GetItem(freeLevel)->m_FreeBuy_Btn_Obj));
}

TEST(FreeBuyPrompt, AShortfallOffersMoneyForAnAdvertOnlyWhenOneIsReady) {
    for (bool ready : {false, true}) {
        for (int kind : {0, 1}) {
            SCOPED_TRACE(std::string(ready ? "advert ready, " : "no advert, ") + (kind ? "jewels" : "gold"));
            PlayWorld w;
            w.Build();
            ASSERT_TRUE(w.ThroughLoading());
            if (ready) {
                ASSERT_TRUE(w.MakeAdvertReady());
            }
            // Both balances start at 0, so the tap is sure to fall short and the reward later
            // equals the whole balance.
            UserData::SetGold(0);
            UserData::SetJewel(0);
            if (kind == 0) {
                Tap(w, *UI_Bottom::instance->m_BuyTurret_Btn_Obj);
            } else {
                // Jewels have no buy button on the main screen here, so the shortfall is reached
                // through a boost panel. That also puts a panel underneath the prompt, to which
                // closing it must lead back.
                Tap(w, *game::UI_Main::instance->m_SpeedUp_Btn_Obj);
                Tap(w, *game::UI_AddTime::instance->m_JewelAddTime_Btn_Obj);
                EXPECT_TRUE(w.Shown(UIID::UI_AddTime)) << "an unpaid boost keeps its panel";
            }
            // Exactly one of the two prompts appears: the offer when an advert can be watched, the
            // plain message otherwise.
            EXPECT_EQ(w.Shown(UIID::UI_PromptFreeBuy), ready);
            EXPECT_EQ(w.Shown(UIID::UI_Prompt), !ready);
            if (!ready) continue;
            auto& p = *game::UI_PromptFreeBuy::instance;
            EXPECT_EQ(p.GetType(), kind);
            // Nothing taken today: the last offer of the list.
            const auto& list = kind ? UI_Config::shopConfig.freejewel : UI_Config::shopConfig.freegold;
            const uint64_t a = std::stoull(list.back().itemNums[0]);
            // A jewel entry is the amount itself, while a gold entry multiplies the offline
            // earnings: an entry of 2 would pay twice GetOfflineGold(), so the gift grows with the
            // player.
            EXPECT_EQ(p.GetBuyNum(), kind ? a : a * UI_Config::GetOfflineGold());
            w.Step(0.5f);
            Tap(w, *p.m_FreeDraw_Btn_Obj);
            ASSERT_TRUE(w.WatchAdvert());
            w.Step(0.5f);
            if (kind) {
                EXPECT_EQ(UserData::GetJewelValue(), static_cast<double>(p.GetBuyNum()));
            } else {
                EXPECT_EQ(UserData::GetGold(), p.GetBuyNum());
            }
            EXPECT_FALSE(w.Shown(UIID::UI_PromptFreeBuy));
            if (kind == 1) {
                EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_AddTime) << "back to the panel that fell short";
            }
        }
    }
}

TEST(Boosts, ThePanelAddsItsBoostsTimeForJewelsOrAnAdvertUpToTheCap) {
    // One row per boost. The panel number serves both as the index into the buttons below and as
    // the awardType that the opened panel must report, so the two orders have to agree.
    struct Case {
        int panel;
        float (*get)();
        void (*set)(float);
        int add, cap;
    };
    const Case cases[] = {
        {0, UserData::GetSteedUpTime, UserData::SetSteedUpTime, game::StaticData::steedUpAddTime, game::StaticData::steedUpMaxTime},
        {1, UserData::GetAutomaticMode, UserData::SetAutomaticMode, game::StaticData::autoModeAddTime, game::StaticData::autoModeMaxTime},
        {2, UserData::GetDoubleGoldTime, UserData::SetDoubleGoldTime, game::StaticData::doubleGoldAddTime, game::StaticData::doubleGoldMaxTime},
        {3, UserData::GetDoubleHarmTime, UserData::SetDoubleHarmTime, game::StaticData::doubleHarmAddTime, game::StaticData::doubleHarmMaxTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        PlayWorld w;
        w.Build();
        ASSERT_TRUE(w.ThroughLoading());
        game::UI_Main& m = *game::UI_Main::instance;
        // Must stay in the order of Case::panel; a swapped pair would open another boost's panel
        // and fail the awardType check.
        engine::GameObject* buttons[] = {m.m_SpeedUp_Btn_Obj, m.m_AutoMode_Btn_Obj, m.m_DoubleGold_Btn_Obj, m.m_DoubleHarm_Btn_Obj};
        auto& panel = *game::UI_AddTime::instance;
        // For jewels, from nothing.
        Tap(w, *buttons[c.panel]);
        ASSERT_TRUE(w.Shown(UIID::UI_AddTime));
        EXPECT_EQ(panel.awardType, c.panel);
        // The price is read only after the panel has opened for this boost, since the same panel
        // serves all four.
        UserData::SetJewel(panel.jewelPrice);
        Tap(w, *panel.m_JewelAddTime_Btn_Obj);
        EXPECT_FALSE(w.Shown(UIID::UI_AddTime));
        w.Step(1.0f);
        // Less than one second may be missing, although a whole second was stepped, because part
        // of it passes before the time is credited.
        EXPECT_GT(c.get(), c.add - 1.0f) << "added, and it is already running";
        EXPECT_LT(c.get(), static_cast<float>(c.add));
        // For an advert, just under the cap: the sum stops at the cap.
        ASSERT_TRUE(w.MakeAdvertReady());
        // Set ten seconds below the cap so that the added time runs into it.
        c.set(static_cast<float>(c.cap - 10));
        Tap(w, *buttons[c.panel]);
        Tap(w, *panel.m_FreeAddTime_Btn_Obj);
        ASSERT_TRUE(w.WatchAdvert());
        w.Step(0.8f);
        // Without the grant the boost could hold no more than cap - 10, so a value above cap - 3
        // shows that it was added. The three seconds leave room for the boost running down
        // meanwhile.
        EXPECT_GT(c.get(), c.cap - 3.0f);
        EXPECT_LE(c.get(), static_cast<float>(c.cap));
    }
}

TEST(PendingGrants, ClosingThePanelDuringTheFlightLosesNoRewardAlreadyPaidFor) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    ASSERT_TRUE(w.MakeAdvertReady());

    // The free-buy prompt: the advert has paid; the prompt is closed before its 0.2 s.
    UserData::SetGold(0);
    Tap(w, *UI_Bottom::instance->m_BuyTurret_Btn_Obj);
    ASSERT_TRUE(w.Shown(UIID::UI_PromptFreeBuy));
    auto& prompt = *game::UI_PromptFreeBuy::instance;
    // Noted before the prompt is closed, so that the later comparison does not depend on what the
    // closed prompt still holds.
    const uint64_t offered = prompt.GetBuyNum();
    w.Step(0.5f);
    Tap(w, *prompt.m_FreeDraw_Btn_Obj);
    engine::ScriptedRewardedAdvert* shown = nullptr;
    // The advert is driven by hand here instead of through WatchAdvert, because the test has to
    // stop between the reward and its credit. The one on screen is recognised by having been asked
    // to show.
    for (const auto& a : w.adverts_.adverts())
        if (a->showRequests() > 0) shown = a.get();
    ASSERT_TRUE(shown);
    shown->DeliverOpening();
    shown->DeliverUserEarnedReward();
    shown->DeliverClosed();
    w.Step(0.55f); // the reward has started: icons fly, the credit waits 0.2 s
    // Closes the prompt in the gap between the paid advert and the credit; a grant tied to the
    // open panel would be lost here.
    game::UIManager::CloseAllUI();
    w.Step(1.0f);
    EXPECT_EQ(UserData::GetGold(), offered);

    // The shop's gold for jewels: paid, then the shop is closed before the 0.8 s flight ends.
    UserData::SetGold(0);
    UserData::SetJewel(1000);
    // Everything was closed above, so the main screen is opened again before the bottom bar is
    // used.
    game::UIManager::OpenUI(UIID::UI_Main, UIID::UI_None);
    Tap(w, *UI_Bottom::instance->m_Shop_Btn_Obj);
    ASSERT_TRUE(w.Shown(UIID::UI_Shop));
    engine::GameObject* item = game::UI_Shop::instance->m_Gold_List->GetChild(2);
    engine::GameObject* buy = item->FindChild("m_JewelBuy_Btn");
    ASSERT_TRUE(buy);
    Tap(w, *buy);
    // The jewels go at the tap, while the gold is still on its way. This check makes sure that
    // something was paid for before the shop is closed.
    EXPECT_LT(UserData::GetJewelValue(), 1000.0);
    // Tap itself steps half a second first, which is less than the 0.8 s flight, so the shop
    // closes while the gold is still in the air.
    Tap(w, *UI_Bottom::instance->m_CloseUI_Btn_Obj);
    EXPECT_FALSE(w.Shown(UIID::UI_Shop));
    // With the half second before the closing tap this makes about 1.7 s, well past the 0.8 s of
    // the flight.
    w.Step(1.2f);
    EXPECT_GT(UserData::GetGold(), 0u) << "the gold flew on and landed";
}

} // namespace
