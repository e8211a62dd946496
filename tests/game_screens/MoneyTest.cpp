// Gold and jewels through the bars: buying, arrivals, dropped coins, reward kinds and their icons.
#include "PlayWorld.h"
#include "content/Field.h"

#include "game/battle/CreateEnemy.h"
#include "game/battle/Enemy.h"
#include "game/battle/GameTra.h"
#include "game/battle/ObjPool.h"
#include "game/board/Compound_Item.h"
#include "game/data/StaticData.h"
#include "game/rewards/AddItem_Anim.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/GameGlod_Anim.h"
#include "game/rewards/UI_Gain.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Prompt.h"
#include "game/screens/UI_Top.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <limits>

using game::UI_Bottom;
using game::UIID;
using game::UserData;
using play_test::PlayWorld;

namespace {

// Counts the board slots whose state is anything but NoHas, so a gift box counts as well as a
// turret. Children without a Compound_Item are passed over. The caller compares two counts, so
// whatever stood on the board beforehand does not matter.
int TurretsOnBoard() {
    int n = 0;
    for (engine::GameObject* s : game::GameTra::instance->m_Turret_Tra->children())
        if (auto* item = s->GetComponent<game::Compound_Item>(); item && item->itemState != game::CompoundState::NoHas) ++n;
    return n;
}

} // namespace

// The same button is tapped twice, first one gold short and then with the exact price, so the
// boundary is checked from both sides.
TEST(BuyButton, BuysWithExactlyThePriceAndOneGoldShortShowsTheNotEnoughGoldPrompt) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    UI_Bottom& bar = *UI_Bottom::instance;
    // The price is copied, because buying raises buyPrice and the old value is needed for the
    // comparison afterwards.
    const uint64_t price = w.game().buyPrice;
    // The balance is unsigned, so with a price of 0 the price - 1 below would wrap to the largest
    // value and not be one short.
    ASSERT_GT(price, 0u);
    EXPECT_EQ(PlayWorld::TextOf(&bar.m_BuyPrice_Text->gameObject()), game::UI_Config::OnNumConversions(price, 2));

    UserData::SetGold(price - 1);
    int before = TurretsOnBoard();
    w.Tap(*bar.m_BuyTurret_Btn_Obj);
    EXPECT_EQ(UserData::GetGold(), price - 1);
    EXPECT_EQ(TurretsOnBoard(), before);
    ASSERT_TRUE(w.Shown(UIID::UI_Prompt)) << "no advert is ready, so the plain prompt says why";
    EXPECT_EQ(game::UI_Prompt::instance->m_Prompt_Info_Text->text(), game::UI_Config::GetTxt("txt_prompt_info_1"));
    EXPECT_EQ(game::UIManager::CurUIID(), UIID::UI_Main) << "the prompt is an overlay";

    UserData::SetGold(price);
    w.Tap(*bar.m_BuyTurret_Btn_Obj);
    EXPECT_EQ(UserData::GetGold(), 0u);
    EXPECT_EQ(TurretsOnBoard(), before + 1);
    EXPECT_EQ(UserData::GetBuyLevelSum(w.game().curBuyLevel), 1);
    // The labels are read after one more frame, which gives them time to take up the new balance
    // and price.
    w.Frame();
    EXPECT_EQ(PlayWorld::TextOf(&bar.m_GoldNum_Text->gameObject()), "0");
    EXPECT_GT(w.game().buyPrice, price) << "the next turret of the level costs more";
    EXPECT_EQ(PlayWorld::TextOf(&bar.m_BuyPrice_Text->gameObject()),
              game::UI_Config::OnNumConversions(w.game().buyPrice, 2));
}

// Counted from the first call, the sends are at 0 and 0.05 s and land at 0.10 and 0.15 s. The
// checks at 0.12 and 0.18 s therefore see 1100 and then 3600.
TEST(GoldArrival, TwoArrivalsWithinATenthEachAddTheirOwnAndTheLabelStaysASecondAfterTheLater) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    UI_Bottom& bar = *UI_Bottom::instance;
    UserData::SetGold(1000);
    bar.AddGold(100, "test");
    w.Step(0.05f);
    bar.AddGold(2500, "test");
    EXPECT_EQ(UserData::GetGold(), 1000u) << "each arrival lands 0.1 s after it was sent";
    w.Step(0.07f);
    EXPECT_EQ(UserData::GetGold(), 1100u);
    w.Step(0.06f);
    EXPECT_EQ(UserData::GetGold(), 3600u);
    EXPECT_TRUE(bar.m_AddGold_Obj->activeSelf());
    // The label names the later arrival's own 2500 and not the 2600 of both together.
    EXPECT_EQ(bar.m_AddGoldNum_Text->text(), "+2.5K");
    EXPECT_EQ(bar.m_GoldNum_Text->text(), "3.6K");
    // This reaches 1.03 s, where the label must still be up. The next step reaches 1.23 s, past
    // the 1.15 s at which a full second since the later landing is over.
    w.Step(0.85f);
    EXPECT_TRUE(bar.m_AddGold_Obj->activeSelf());
    w.Step(0.2f);
    EXPECT_FALSE(bar.m_AddGold_Obj->activeSelf());

    // Gold on its way arrives even when the bar is hidden meanwhile.
    bar.AddGold(50, "test");
    game::UIManager::CloseUI(&bar.gameObject());
    w.Step(0.2f);
    EXPECT_EQ(UserData::GetGold(), 3650u);
    game::UIManager::OpenUI(UIID::UI_Main, UIID::UI_None);

    // An arrival that would pass the u64 range stays at its maximum instead of wrapping round.
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    UserData::SetGold(max - 5);
    bar.AddGold(10, "test");
    // Adding 10 to max - 5 would wrap to 4; the balance must stop at max instead.
    w.Step(0.2f);
    EXPECT_EQ(UserData::GetGold(), max);
}

namespace {

// One way of multiplying a kill's gold per row: double gold raises the number of coins, the
// festival raises what each coin is worth. The total expected is drop * factor * coins.
struct CoinCase {
    const char* name;
    bool doubleGold;
    bool festival;
    int coins;       ///< coins per kill
    uint64_t factor; ///< gold per coin, in drops
};

} // namespace

TEST(DroppedCoins, AKillDropsCoinsThatRestFlyToTheCounterAndCreditThereWithTheGoldFactors) {
    const CoinCase cases[] = {
        {"normal", false, false, 1, 1},
        {"double gold", true, false, game::StaticData::doubleGoldVar, 1},
        {"festival", false, true, 1, static_cast<uint64_t>(game::StaticData::festivalGoldVar)},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld w;
        // The boost is saved before Build, and its 600 s outlast the whole row, so it cannot run
        // out between the kill and the credit.
        if (c.doubleGold) UserData::SetDoubleGoldTime(600);
        w.Build();
        ASSERT_TRUE(w.UntilPlaying());
        if (c.festival) w.game().OnGameMode(game::StaticData::festivalID);
        // Entering the festival restarts the level, so Playing is waited for again; in the other
        // rows the condition already holds.
        ASSERT_TRUE(w.StepUntil([&] { return w.game().gameState == game::GameState::Playing; }, 3.0f));
        // Hold the release of new enemies so only the one killed here drops gold.
        game::CreateEnemy::instance->isCreate = false;
        // The loop walks a copy of the child list, so it stays valid if despawning changes the
        // parent's list. The enemies leave through OnDespawn and not through OnHarm, the path on
        // which this test expects gold.
        for (auto* e : std::vector<engine::GameObject*>(game::GameTra::instance->m_Enemy_Tra->children()))
            if (auto* en = e->GetComponent<game::Enemy>()) en->OnDespawn();
        const int id = game::UI_Config::enemyConfig.enemies.front().id;
        const engine::Template& t = game::UI_Config::LoadObj(game::UI_Config::GetEnemyData(id)->prefab);
        // The template is registered with the pool first, since the object is then requested by
        // the template's name alone.
        game::ObjPool::instance->OnAddPool(t);
        engine::GameObject* obj = game::ObjPool::instance->GetPoolObj(t.name);
        obj->transform().SetParent(&game::GameTra::instance->m_Enemy_Tra->transform(), true);
        auto* enemy = obj->GetComponent<game::Enemy>();
        enemy->Init(id, {0.0f, 0.0f, 2.0f});
        // Standing still, the enemy stays where Init put it until it is hit.
        enemy->moveSpeed = 0;
        // The drop is read while the enemy is alive, before the kill can hand the object back to
        // the pool.
        const uint64_t drop = enemy->GetDropGold();
        ASSERT_GT(drop, 0u);
        const uint64_t gold0 = c.festival ? UserData::GetGold_2() : UserData::GetGold();
        // The balance of the mode not being played is kept too, to show that the coins leave it
        // alone.
        const uint64_t other0 = c.festival ? UserData::GetGold() : UserData::GetGold_2();

        // Ten times the remaining blood makes one hit enough for the kill.
        enemy->OnHarm(enemy->blood * 10);
        w.Frame();
        // Only live, active coins are collected; destroyed or switched-off objects under the same
        // parent would spoil the count.
        std::vector<game::GameGlod_Anim*> coins;
        for (engine::GameObject* o : game::GameTra::instance->m_Other_Tra->children())
            if (auto* coin = o->GetComponent<game::GameGlod_Anim>(); coin && !o->isDestroyed() && o->activeSelf())
                coins.push_back(coin);
        ASSERT_EQ(static_cast<int>(coins.size()), c.coins);
        EXPECT_FALSE(coins.front()->isFlying()) << "a coin first bounces on the field";
        // The wait ends only on the exact total, so a wrong factor or a missing coin runs into the
        // 6 s limit and fails.
        ASSERT_TRUE(w.StepUntil([&] { return (c.festival ? UserData::GetGold_2() : UserData::GetGold()) ==
                                             gold0 + drop * c.factor * static_cast<uint64_t>(c.coins); },
                                6.0f));
        EXPECT_EQ(c.festival ? UserData::GetGold() : UserData::GetGold_2(), other0) << "the other mode's gold";
        // The half second more gives a coin credited twice the time to show up as a larger
        // balance.
        w.Step(0.5f);
        EXPECT_EQ(c.festival ? UserData::GetGold_2() : UserData::GetGold(),
                  gold0 + drop * c.factor * static_cast<uint64_t>(c.coins))
            << "each coin credits once";
    }
}

TEST(Rewards, EachKindCreditsItsOwnBalanceAfterItsIconsSetOffAndTheIconsEndAtTheirCounter) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    game::GameAward& award = *game::GameAward::instance;
    const glm::vec3 from{540, 900, 0};
    // Kind 2 is counted in units of offline gold, so an amount of \"3\" is worth 3 * unit; kind 0
    // further down is plain gold.
    const uint64_t unit = game::UI_Config::GetOfflineGold();

    UserData::SetGold(0);
    award.OnAddAwardAnim(2, "3", from);
    int icons = static_cast<int>(award.m_Fly_Tra->children().size());
    EXPECT_GE(icons, 5);
    EXPECT_LE(icons, 9);
    // 0.68 s is just short of the 0.7 s credit, and the next step reaches 0.88 s, so the credit is
    // pinned between the two.
    w.Step(0.68f);
    EXPECT_EQ(UserData::GetGold(), 0u) << "credited 0.7 s after the grant";
    w.Step(0.2f);
    EXPECT_EQ(UserData::GetGold(), 3 * unit);
    w.Step(0.1f);
    EXPECT_TRUE(award.m_Fly_Tra->children().empty()) << "icons are removed where they arrive";

    // Boxes owed: those waiting in the queue and those standing on the board.
    auto pending = [&w] {
        // Both places are added up because a box can move from the queue to a board slot while
        // time passes; counting one place alone would make it seem lost or new.
        size_t n = w.game().m_AdvertGift_list.size();
        for (int i = 0; i < content::Field::kSlotCount; ++i)
            if (w.game().GetCompoundItem(i)->itemState == game::CompoundState::Gift) ++n;
        return n;
    };
    const size_t pending0 = pending();
    double jewel0 = UserData::GetJewelValue();
    // All grants are sent before time moves on, so their waits run side by side and one 1 s step
    // covers them. Kind 3 does not use its amount, and the unknown kind 42 must not disturb the
    // balances checked below.
    award.OnAddAwardAnim(1, "25", from);
    award.OnAddAwardAnim(4, "600", from);
    award.OnAddAwardAnim(5, "400", from);
    award.OnAddAwardAnim(6, "300", from);
    award.OnAddAwardAnim(9, "999999", from);
    award.OnAddAwardAnim(3, "ignored", from);
    award.OnAddAwardAnim(42, "7", from);
    w.Step(1.0f);
    EXPECT_EQ(UserData::GetJewelValue(), jewel0 + 25);
    // Credited at 0.7 s; the boosts have run down for the rest of the second since.
    EXPECT_NEAR(UserData::GetSteedUpTime(), 600.0f, 0.5f);
    EXPECT_NEAR(UserData::GetAutomaticMode(), 400.0f, 0.5f);
    EXPECT_NEAR(UserData::GetDoubleGoldTime(), 300.0f, 0.5f);
    EXPECT_NEAR(UserData::GetDoubleHarmTime(), static_cast<float>(game::StaticData::doubleHarmMaxTime), 0.5f) << "capped";
    std::string levels = game::GameAward::GetAdvertGiftLevels();
    // The levels are separated by slashes, so there is one more level than slashes: \"3/5\" has
    // one slash and gives two boxes. An empty list is handled apart, as the same sum would give 1.
    size_t boxes = levels.empty() ? 0 : static_cast<size_t>(std::count(levels.begin(), levels.end(), '/') + 1);
    EXPECT_EQ(pending() - pending0, boxes);

    // Several at once: one wait, credits in order; the festival turret has no effect there.
    const size_t pending1 = pending();
    // The three lists are read in parallel, one kind, amount and start point per award. The amount
    // \"x\" shows that kind 7 does not need a number.
    award.OnAddAwardAnim_4({0, 7, 8}, {"500", "x", "1"}, {from, from, from});
    w.Step(0.8f);
    EXPECT_EQ(UserData::GetGold(), 3 * unit + 500);
    EXPECT_EQ(pending() - pending1, 2 * boxes) << "two boxes per level, and no festival turret box";

    // Reward cards.
    engine::GameObject& card = w.scene->CreateObject("Card");
    auto& img = card.AddComponent<engine::UiImage>();
    auto& txt = card.AddComponent<engine::Text>();
    award.OnShowAward_0(&img, &txt, 2, "3");
    EXPECT_EQ(txt.text(), "+ " + game::UI_Config::OnNumConversions(3 * unit, 2));
    EXPECT_EQ(img.sprite, award.m_Award_Sprites[0]);
    // The text for kind 7 does not come from the amount passed in, which is not even a number
    // here.
    award.OnShowAward_0(&img, &txt, 7, "whatever");
    EXPECT_EQ(txt.text(), "+ 8");
    for (int kind : {4, 5, 6}) { // the three timed boosts: their own icon, the time
        award.OnShowAward_0(&img, &txt, kind, "300");
        EXPECT_EQ(txt.text(), "+ " + game::UI_Config::OnTimeText(300)) << kind;
        EXPECT_EQ(img.sprite, award.m_Award_Sprites[static_cast<size_t>(kind)]) << kind;
    }
}

// The jewel balance, the add button with its cool time and the sound switch are checked in one
// world, each step building on the state the last one left.
TEST(Jewels, SubJewelSpendsOrShowsTheNotEnoughJewelsPromptAndAddJewelCoolsDown) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.ThroughLoading());
    game::UI_Top& top = *game::UI_Top::instance;
    UserData::SetJewel(30);
    // Spending the whole balance is allowed; with 0 left, even a single jewel is refused.
    EXPECT_TRUE(top.SubJewel(30));
    EXPECT_EQ(UserData::GetJewelValue(), 0.0);
    EXPECT_EQ(top.m_Jewel_Num_Text->text(), "0");
    EXPECT_FALSE(top.SubJewel(1));
    ASSERT_TRUE(w.Shown(UIID::UI_Prompt));
    EXPECT_EQ(game::UI_Prompt::instance->m_Prompt_Info_Text->text(), game::UI_Config::GetTxt("txt_prompt_info_2"));

    // No advert ready: the add-jewel button says so; during the cool time it says that instead.
    w.Tap(*top.m_AddJewel_Btn_Obj);
    EXPECT_EQ(game::UI_Prompt::instance->m_Prompt_Info_Text->text(), game::UI_Config::GetTxt("txt_prompt_info_3"));
    // The reward is granted by a direct call, since without a ready advert the button only shows a
    // prompt.
    top.OnAddJewel();
    // The jewels come through the gain panel, which covers the bar until they are collected.
    ASSERT_TRUE(w.Shown(UIID::UI_Gain));
    // The panel is given a quarter second before its confirm button is tapped; it has to be gone
    // before the add button beneath it can be tapped again.
    w.Step(0.25f);
    w.Tap(*game::UI_Gain::instance->m_Confirm_Btn_Obj);
    w.Tap(*top.m_AddJewel_Btn_Obj);
    EXPECT_EQ(game::UI_Prompt::instance->m_Prompt_Info_Text->text(), game::UI_Config::GetTxt("txt_prompt_info_4"));
    w.Step(1.0f);
    EXPECT_TRUE(top.m_AddJewel_CoolTime_Text->gameObject().activeSelf());
    EXPECT_FALSE(top.m_AddJewel_ADs_Img_Obj->activeSelf());
    // One second of the cool time has already passed, so running its full length again goes safely
    // beyond the end. The coarse 0.25 s step keeps the number of frames low.
    w.scene->RunFor(static_cast<float>(game::StaticData::mainAddJewelCoolTime), 0.25f);
    EXPECT_FALSE(top.isDraw);
    EXPECT_TRUE(top.m_AddJewel_ADs_Img_Obj->activeSelf());

    // The sound switch drives the master volume and the platform's switch that the mixer obeys.
    w.Tap(*top.m_Sound_Btn_Obj);
    EXPECT_EQ(engine::Platform::GetMasterVolume(), 0.0f);
    EXPECT_FALSE(engine::Platform::IsSoundOn());
    EXPECT_FALSE(UserData::IsOpenSound());
    // The second tap checks the way back and also restores the platform's static volume and sound
    // switch, which are not part of this world.
    w.Tap(*top.m_Sound_Btn_Obj);
    EXPECT_EQ(engine::Platform::GetMasterVolume(), 1.0f);
    EXPECT_TRUE(engine::Platform::IsSoundOn());
}
