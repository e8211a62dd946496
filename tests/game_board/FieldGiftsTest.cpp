// Field gifts on the real board: boxes in slots, the advertisement gift queue, the free box on its saved
// stamp, the big box and the UFO timers, and taps through the real pointer.
#include "BoardWorld.h"

#include "game/data/StaticData.h"
#include "game/rewards/GameBox_Anim.h"
#include "game/rewards/UFO_Anim.h"

#include <gtest/gtest.h>

#include <set>

namespace board_test {
namespace {

using game::GameBox_Anim;

constexpr int kFirstReserve = content::Field::kAttackSlots;

/// A board whose free box has just been stamped, so that only what a test does drops a box.
struct GiftWorld : BoardWorld {
    GiftWorld() {
        game::UserData::SetTodayTime("CreatGift");
        Start();
    }
    GameBox_Anim* Box(int id) const {
        engine::GameObject* b = slot(id).boxObj.Get();
        return b ? b->GetComponent<GameBox_Anim>() : nullptr;
    }
    int Gifts() const {
        int n = 0;
        for (int i = 0; i < content::Field::kSlotCount; ++i)
            if (slot(i).itemState == CompoundState::Gift) ++n;
        return n;
    }
    /// Fills all reserve slots but `free` of them (the last ones stay free).
    void FillReserve(int free) {
        for (int i = kFirstReserve; i < content::Field::kSlotCount - free; ++i) slot(i).IsCreateTurret(1);
    }
    void TapSlot(int id) {
        PressAt(ScreenOfSlot(id));
        Release();
    }
    engine::GameObject* Ufo() const {
        for (engine::GameObject* o : game::GameTra::instance->m_Other_Tra->children())
            if (!o->isDestroyed() && o->GetComponent<game::UFO_Anim>()) return o;
        return nullptr;
    }
};

TEST(FieldGifts, TheAdvertQueueFillsFreeSlotsInListOrderAndTheRestWaitsForRoom) {
    struct Case {
        const char* name;
        int free;
        const char* list;
        std::vector<std::string> placed; ///< levels of the boxes, in free-list order
        size_t queued;
    };
    const Case cases[] = {
        {"room for all", 10, "3/4/5", {"3", "4", "5"}, 0},
        {"queue longer than the free list", 2, "1/2/3/4", {"1", "2"}, 2},
        {"full board", 0, "2/2/2", {}, 3},
        {"a list ending in '/'", 10, "6/", {"6"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiftWorld w;
        w.FillReserve(c.free);
        w.game().Add_AdvertGift_List(c.list);
        w.Step(0.1f);
        ASSERT_EQ(w.Gifts(), static_cast<int>(c.placed.size()));
        EXPECT_EQ(w.game().m_AdvertGift_list.size(), c.queued);
        const int firstFree = content::Field::kSlotCount - c.free;
        for (size_t k = 0; k < c.placed.size(); ++k) {
            GameBox_Anim* box = w.Box(firstFree + static_cast<int>(k));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->levelIDs, std::vector<std::string>{c.placed[k]});
        }
        if (c.queued == 0) continue;
        // A slot that frees up takes the next queued box on the next frame.
        w.slot(kFirstReserve).IsCreateTurret(0);
        w.Step(0.05f);
        EXPECT_EQ(w.slot(kFirstReserve).itemState, CompoundState::Gift);
        EXPECT_EQ(w.game().m_AdvertGift_list.size(), c.queued - 1);
        // Entering a mode forgets what is still queued.
        w.game().OnGameMode(1);
        EXPECT_TRUE(w.game().m_AdvertGift_list.empty());
    }
}

TEST(FieldGifts, ATappedBoxBecomesATurretOfOneOfItsLevelsNeverTheEmptyPieceAfterATrailingSlash) {
    struct Case {
        const char* list;
        std::set<int> levels; ///< empty: the current buy level
    };
    const Case cases[] = {{"7/", {7}}, {"2/3", {2, 3}}, {"", {}}, {"/", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("list \"") + c.list + "\"");
        GiftWorld w;
        std::set<int> expected = c.levels;
        if (expected.empty()) expected = {w.game().curBuyLevel};
        ASSERT_GT(*expected.begin(), 0);
        for (int round = 0; round < 6; ++round) {
            const int id = kFirstReserve + round;
            w.slot(id).OnCreateGift(c.list, 1);
            w.Step(0.7f); // the drop
            ASSERT_EQ(w.slot(id).itemState, CompoundState::Gift);
            w.TapSlot(id);
            EXPECT_EQ(w.slot(id).itemState, CompoundState::Has);
            EXPECT_TRUE(expected.count(w.slot(id).level)) << "level " << w.slot(id).level;
            EXPECT_EQ(w.Saved(id), w.slot(id).level);
            EXPECT_EQ(w.slot(id).boxObj.Get(), nullptr) << "the box is gone";
        }
    }
}

TEST(FieldGifts, ATurretBoxOpensByItselfAfterTenSecondsAndTheBigBoxWaitsForATap) {
    GiftWorld w;
    w.slot(6).OnCreateGift("4", 1);
    w.slot(7).OnCreateGift("0", 4);
    w.slot(8).OnCreateGift("5", 5); // a festival turret arrives boxed too
    w.Step(9.8f);
    EXPECT_EQ(w.Gifts(), 3);
    w.Step(0.4f);
    EXPECT_EQ(w.slot(6).level, 4);
    EXPECT_EQ(w.slot(8).level, 5);
    EXPECT_EQ(w.slot(7).itemState, CompoundState::Gift);
    w.Step(20.0f);
    EXPECT_EQ(w.slot(7).itemState, CompoundState::Gift) << "the big box never opens by itself";
    w.game().isAppearFreeGift = true;
    w.game().bigGiftObj = w.slot(7).boxObj;
    w.TapSlot(7);
    EXPECT_EQ(w.slot(7).itemState, CompoundState::NoHas) << "opened, the big box leaves an empty slot";
    EXPECT_FALSE(w.game().isAppearFreeGift);
}

TEST(FieldGifts, TheFreeBoxDropsOnItsSavedStampAndAFullBoardLeavesTheStampOld) {
    GiftWorld w;
    const std::string stamp = game::UserData::GetTodayTime("CreatGift");
    w.clock_.AdvanceSeconds(game::StaticData::createGiftInterval - 1);
    w.Step(0.1f);
    EXPECT_EQ(w.Gifts(), 0);

    // Due, but the board is full: no box, and the stamp is not renewed.
    w.FillReserve(0);
    w.clock_.AdvanceSeconds(5);
    w.Step(0.1f);
    EXPECT_EQ(w.Gifts(), 0);
    EXPECT_EQ(game::UserData::GetTodayTime("CreatGift"), stamp);

    // A slot frees up: the box drops at once, with the free levels, and the stamp starts anew.
    w.slot(9).IsCreateTurret(0);
    w.Step(0.05f);
    ASSERT_EQ(w.slot(9).itemState, CompoundState::Gift);
    ASSERT_NE(w.Box(9), nullptr);
    EXPECT_EQ(w.Box(9)->GetType(), 0);
    EXPECT_NE(game::UserData::GetTodayTime("CreatGift"), stamp);
    EXPECT_EQ(game::UI_Config::GetTimeDifference(game::UserData::GetTodayTime("CreatGift")), 0);
    w.slot(10).IsCreateTurret(0);
    w.Step(0.1f);
    EXPECT_EQ(w.slot(10).itemState, CompoundState::NoHas) << "one box per interval";
}

TEST(FieldGifts, TheBigBoxComesOnItsTimerOnlyIntoAFreeSlotAndOneAtATime) {
    GiftWorld w;
    w.FillReserve(0);
    w.game().freeGiftTime = 0.02f;
    w.Step(0.1f);
    EXPECT_EQ(w.Gifts(), 0) << "a full board gets no big box";
    EXPECT_FALSE(w.game().isAppearFreeGift);
    EXPECT_NEAR(w.game().freeGiftTime, game::StaticData::createBigGiftInterval, 0.2f) << "the timer starts over";

    w.slot(12).IsCreateTurret(0);
    w.game().freeGiftTime = 0.02f;
    w.Step(0.1f);
    ASSERT_NE(w.Box(12), nullptr);
    EXPECT_EQ(w.Box(12)->GetType(), 1);
    EXPECT_TRUE(w.game().isAppearFreeGift);
    w.slot(13).IsCreateTurret(0);
    w.game().freeGiftTime = 0.02f;
    w.Step(0.5f);
    EXPECT_EQ(w.slot(13).itemState, CompoundState::NoHas) << "no second big box while one stands";
    EXPECT_NEAR(w.game().freeGiftTime, 0.02f, 1e-6f) << "its timer waits";
    // A box removed by another road (its slot made anew) lets the timer run again.
    w.slot(12).Init(12);
    EXPECT_EQ(w.slot(12).itemState, CompoundState::NoHas);
    w.Step(0.1f);
    // The waiting timer runs out at once and the next big box takes the first free slot (13).
    ASSERT_NE(w.Box(13), nullptr);
    EXPECT_EQ(w.Box(13)->GetType(), 1);
    EXPECT_TRUE(w.game().isAppearFreeGift);
}

TEST(FieldGifts, TheUFOIsCaughtWhileSweepingOrLeavingAndTheNextOneWaitsForItsWholeInterval) {
    for (bool leaving : {false, true}) {
        SCOPED_TRACE(leaving ? "caught while leaving" : "caught while sweeping");
        GiftWorld w;
        w.game().UFOTime = 0.02f;
        w.Step(0.1f);
        engine::GameObject* ufo = w.Ufo();
        ASSERT_NE(ufo, nullptr);
        EXPECT_TRUE(w.game().isAppearUFO);
        auto* anim = ufo->GetComponent<game::UFO_Anim>();
        // Into the picture, then (for the second case) until its time is up and it turns to go.
        w.StepUntil([&] { return std::abs(ufo->transform().position().x) < 2.0f; }, 10.0f);
        if (leaving) {
            ASSERT_TRUE(w.StepUntil([&] { return !anim->IsShow(); }, game::StaticData::UFOGiftShowTime + 1));
            ASSERT_NE(w.Ufo(), nullptr) << "still on its way out";
        }
        EXPECT_NEAR(w.game().UFOTime, game::StaticData::createUFOGiftInterval, 1e-3f) << "its timer waits while it flies";
        w.PressAt(w.ScreenOf(ufo->transform().position()));
        w.Release();
        w.Step(0.05f);
        EXPECT_EQ(w.Ufo(), nullptr);
        EXPECT_FALSE(w.game().isAppearUFO);
        w.Step(game::StaticData::createUFOGiftInterval - 1.0f);
        EXPECT_EQ(w.Ufo(), nullptr) << "the next UFO counts its interval from the catch";
        w.Step(1.5f);
        EXPECT_NE(w.Ufo(), nullptr);
    }
}

TEST(FieldGifts, AnUncaughtUFOSweepsToAndFroThenLeavesByItsEnd) {
    GiftWorld w;
    w.game().UFOTime = 0.02f;
    w.Step(0.05f);
    engine::GameObject* ufo = w.Ufo();
    ASSERT_NE(ufo, nullptr);
    auto* anim = ufo->GetComponent<game::UFO_Anim>();
    bool turned = false;
    float lowest = 1e9f, highest = -1e9f;
    w.StepUntil([&] {
        turned = turned || anim->GetMoveType() == 1;
        lowest = std::min(lowest, ufo->transform().position().y);
        highest = std::max(highest, ufo->transform().position().y);
        return !anim->IsShow();
    }, game::StaticData::UFOGiftShowTime + 1);
    EXPECT_TRUE(turned) << "it sweeps back";
    EXPECT_GT(highest - lowest, 0.3f) << "it bobs";
    EXPECT_TRUE(w.StepUntil([&] { return w.Ufo() == nullptr; }, 3.0f)) << "it leaves quickly";
    EXPECT_FALSE(w.game().isAppearUFO);
}

} // namespace
} // namespace board_test
