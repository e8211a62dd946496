// Dragging turrets on the real board with the pointer at the screen points of slot centres.
#include "BoardWorld.h"

#include "engine/ui/Button.h"
#include "engine/physics/Physics.h"
#include "game/board/UI_PromptDelete.h"
#include "game/data/StaticData.h"

#include <gtest/gtest.h>

using namespace board_test;
using game::UIID;
using game::UIManager;

namespace {

// One row of the drop table: what stands in slots 5 and 6, where the turret from slot 5 is
// released, and what both slots hold once everything has settled. If neither toSelf nor outside is
// set, the drop goes to slot 6.
struct DropCase {
    const char* name;
    int fromLevel;      // slot 5
    int toLevel;        // slot 6; -1 a gift box
    bool toSelf;        // drop back onto slot 5
    bool outside;       // drop on the field, far from every slot and the delete area
    int expectFrom;     // slot 5 afterwards
    int expectTo;       // slot 6 afterwards (0 for the gift box)
    bool turretsSwapped; // slot 5 now holds the object that stood in slot 6 and the reverse
};

} // namespace

TEST(BoardDrop, EachKindOfDropLeavesBoardAndSaveDataAgreeing) {
    BoardWorld::EnsureTables(); // the top level comes from them
    const int max = game::UI_Config::compoundLevelConfig.maxLevel;
    // The rows use levels up to 4, so the table must reach at least that far. It also keeps the
    // max-level pair apart from the ordinary merge of two level 2 turrets.
    ASSERT_GT(max, 3);
    const DropCase cases[] = {
        {"move to an empty slot", 3, 0, false, false, 0, 3, false},
        {"swap of different levels", 3, 4, false, false, 4, 3, true},
        {"swap of two max-level turrets", max, max, false, false, max, max, true},
        {"ordinary merge below the highest level", 2, 2, false, false, 0, 3, false},
        {"drop on a gift box goes home", 3, -1, false, false, 3, 0, false},
        {"drop on its own slot goes home", 3, 0, true, false, 3, 0, false},
        {"drop outside every slot goes home", 3, 0, false, true, 3, 0, false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWorld w;
        w.Start();
        // Set well above the 3 that the merge row produces, so no row reaches a new highest level
        // and the check for 10 below holds for them all.
        w.SetHighest(10);
        w.Put({{5, c.fromLevel}});
        if (c.toLevel > 0) w.Put({{6, c.toLevel}});
        if (c.toLevel < 0) w.slot(6).OnCreateGift("2", 1);
        // The objects are remembered before the drop, because a swap or a return must move the
        // same turrets, not create new ones of the same level.
        engine::GameObject* fromObj = w.slot(5).GetTurretObj();
        engine::GameObject* toObj = w.slot(6).GetTurretObj();

        if (c.toSelf)
            w.Drop(5, 5);
        else if (c.outside)
            w.Drop(5, w.ScreenOf({0.0f, 0.0f, -3.0f}));
        else
            w.Drop(5, 6);
        // Long enough for the 0.2 s merge and for a turret's way home, so the checks see a settled
        // board.
        w.Step(0.4f);

        EXPECT_EQ(w.slot(5).level, c.expectFrom);
        EXPECT_EQ(w.slot(6).level, c.expectTo);
        EXPECT_EQ(w.Saved(5), c.expectFrom);
        // The gift box row is left out, since a box is not saved as a level.
        if (c.toLevel >= 0) {
            EXPECT_EQ(w.Saved(6), c.expectTo);
        }
        EXPECT_EQ(w.slot(5).itemState, c.expectFrom > 0 ? CompoundState::Has : CompoundState::NoHas);
        if (c.toLevel < 0) {
            EXPECT_EQ(w.slot(6).itemState, CompoundState::Gift);
        }
        // For two max-level turrets the levels are equal before and after, so only the identity of
        // the objects proves that a swap took place.
        if (c.turretsSwapped) {
            EXPECT_EQ(w.slot(5).GetTurretObj(), toObj);
            EXPECT_EQ(w.slot(6).GetTurretObj(), fromObj);
        }
        // Picks the rows where the turret goes home: slot 5 keeps its level and nothing was
        // swapped. The max-level swap also keeps the level, which is why the flag is tested too.
        if (c.expectFrom == c.fromLevel && !c.turretsSwapped) {
            ASSERT_EQ(w.slot(5).GetTurretObj(), fromObj) << "the same turret came back";
            EXPECT_EQ(fromObj->transform().parent(), &w.slot(5).transform());
            EXPECT_NEAR(glm::length(fromObj->transform().localPosition()), 0.0f, 1e-3f);
            // The turret must be back at the scale its slot gives it, as well as in its place.
            EXPECT_FLOAT_EQ(fromObj->transform().localScale().x, w.slot(5).compoundScale);
        }
        EXPECT_EQ(game::UserData::GetTurretCompoundLevel(), 10) << "no drop here raises the highest level";
        EXPECT_FALSE(w.panels.deleteArea->activeSelf());
        // An id of -1 and a null turret mean that nothing is being carried. A value left over here
        // would leak into the next press.
        EXPECT_EQ(w.game().curCompoundItemID, -1);
        EXPECT_EQ(w.game().GetClickTurretObj(), nullptr);
        // The free list holds exactly the empty reserve slots.
        for (int id = 5; id < 15; ++id) {
            bool free = false;
            for (auto& s : w.game().m_NoHasTurretItem_List) free |= s.Get() == &w.slot(id);
            // Checked both ways: an empty slot missing from the list fails, and so does a listed
            // slot that holds a turret or a gift box.
            EXPECT_EQ(free, w.slot(id).itemState == CompoundState::NoHas) << "slot " << id;
        }
        EXPECT_TRUE(w.errors.empty());
    }
}

TEST(BoardDrop, LiftedTurretRisesFollowsTheFingerAndLightsTheSlotUnderIt) {
    BoardWorld w;
    w.Start();
    w.Put({{5, 2}});
    engine::GameObject* t = w.slot(5).GetTurretObj();
    // The single frame run by PressAt is enough to lift the turret; no drag is needed.
    w.PressAt(w.ScreenOfSlot(5));
    EXPECT_EQ(w.slot(5).itemState, CompoundState::Click);
    EXPECT_TRUE(w.panels.deleteArea->activeSelf()) << "the delete area shows while a turret is lifted";
    EXPECT_FLOAT_EQ(t->transform().position().y, 1.0f);
    w.DragTo(w.ScreenOfSlot(9), 12);
    w.Step(0.3f); // still held: the turret settles on the finger
    glm::vec3 p = t->transform().position();
    glm::vec3 s9 = w.slot(9).transform().position();
    EXPECT_NEAR(p.x, s9.x, 0.05f);
    EXPECT_NEAR(p.z, s9.z - 0.8f, 0.05f) << "it stands a little beyond the finger";
    // The glow is the first child of the slot's first child, so these checks depend on the order
    // of children in the field.
    EXPECT_TRUE(w.slot(9).gameObject().GetChild(0)->GetChild(0)->activeSelf()) << "the drop target glows";
    EXPECT_FALSE(w.slot(5).gameObject().GetChild(0)->GetChild(0)->activeSelf());
    w.Release();
    EXPECT_FALSE(w.slot(9).gameObject().GetChild(0)->GetChild(0)->activeSelf());
}

TEST(BoardDrop, DropOntoASlotStillMergingPutsTheTurretBack) {
    BoardWorld w;
    w.Start();
    w.SetHighest(10);
    // The merge turns slot 6 into level 3, the same as slot 5. Dropping slot 5 there is therefore
    // tempting as a merge, but must be refused while the first one is running.
    w.Put({{5, 3}, {6, 2}, {7, 2}});
    w.Drop(7, 6); // 6 merges for 0.2 s
    ASSERT_EQ(w.slot(6).itemState, CompoundState::ComAnim);
    engine::GameObject* three = w.slot(5).GetTurretObj();
    // This drop takes eight frames and has to end before the 0.2 s merge does. Later it would be
    // an ordinary merge of two level 3 turrets into a 4.
    w.Drop(5, 6);
    w.Step(0.4f);
    EXPECT_EQ(w.slot(5).GetTurretObj(), three);
    EXPECT_EQ(w.slot(5).level, 3);
    EXPECT_EQ(w.slot(6).level, 3);
    EXPECT_EQ(w.Saved(5), 3);
    EXPECT_EQ(w.Saved(6), 3);
    EXPECT_EQ(w.slot(7).level, 0);
}

TEST(BoardMerge, MergeToANewHighestLevelRaisesItAtTheDropAndOpensTheUnlockHalfASecondLater) {
    BoardWorld w;
    w.Start();
    ASSERT_EQ(game::UserData::GetTurretCompoundLevel(), 1);
    w.Put({{5, 1}, {6, 1}});
    w.Drop(5, 6);
    EXPECT_EQ(game::UserData::GetTurretCompoundLevel(), 2) << "raised at the moment of the drop";
    EXPECT_EQ(w.slot(6).level, 1) << "the merged turret comes at the end of the animation";
    // 0.25 s is past the 0.2 s merge but short of the half second for the panel. The 0.3 s further
    // down brings the total to 0.55 s, past both.
    w.Step(0.25f);
    EXPECT_EQ(w.slot(6).level, 2);
    EXPECT_EQ(w.Saved(6), 2);
    EXPECT_FALSE(w.panels.unlockAward->activeSelf());
    w.Step(0.3f);
    ASSERT_TRUE(w.panels.unlockAward->activeSelf());
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_UnLockAward);
    EXPECT_EQ(w.unlock().newLevel, 2);

    // Board input waits while the panel is in front.
    w.Put({{7, 1}});
    w.PressAt(w.ScreenOfSlot(7));
    // Has instead of Click shows that the press did not lift the turret.
    EXPECT_EQ(w.slot(7).itemState, CompoundState::Has);
    w.Release();
}

TEST(BoardMerge, MergeConditionOfTheNormalTopRecordRefusesWithItsPromptUntilMet) {
    BoardWorld w;
    w.Start();
    w.SetHighest(4); // level 4's record asks for a battle level before merging further
    // SetHighest writes straight to the store, so the game has to work out the merge condition for
    // level 4 again before it is read below.
    w.game().OnInit_BuyPrice();
    ASSERT_EQ(w.game().compoundType, 1);
    const int needed = w.game().compoundTypeInfo;
    // Level 1 must not satisfy the condition already, or there would be nothing to refuse.
    ASSERT_GT(needed, 1);
    w.Put({{5, 4}, {6, 4}});
    engine::GameObject* t = w.slot(5).GetTurretObj();
    w.Drop(5, 6);
    w.Step(0.3f);
    EXPECT_EQ(w.slot(5).GetTurretObj(), t);
    EXPECT_EQ(w.slot(5).level, 4);
    EXPECT_EQ(w.slot(6).level, 4);
    EXPECT_EQ(game::UserData::GetTurretCompoundLevel(), 4);
    EXPECT_TRUE(game::UIManager::GetUi(UIID::UI_Prompt)->activeSelf());
    EXPECT_EQ(w.promptText->text(), "Reach level " + std::to_string(needed) + " to merge further");
    // Waits well beyond the half-second unlock delay, to show that a refused merge does not open
    // the panel late.
    w.Step(2.0f);
    EXPECT_FALSE(w.panels.unlockAward->activeSelf());

    // Reaching exactly the needed level is enough. The condition is tested against the current
    // battle level at the drop, so no second OnInit_BuyPrice is needed.
    game::UserData::SetRecentLevel(needed);
    w.Drop(5, 6);
    w.Step(0.3f);
    EXPECT_EQ(w.slot(6).level, 5);
    EXPECT_EQ(game::UserData::GetTurretCompoundLevel(), 5);
}

TEST(BoardDelete, DropOnTheDeleteAreaAsksAndOkDeletesWhileNoPutsBack) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "NO");
        BoardWorld w;
        w.Start();
        w.Put({{5, 3}, {6, 2}});
        engine::GameObject* t = w.slot(5).GetTurretObj();
        // After OK the turret is gone and the raw pointer must not be followed, so its end is
        // checked through this weak reference. The raw pointer serves only the NO case.
        engine::Weak<engine::GameObject> alive(t);
        w.Drop(5, w.ScreenOf(w.panels.deleteArea->transform().position()));
        ASSERT_EQ(UIManager::CurUIID(), UIID::UI_PromptDelete);
        EXPECT_TRUE(w.panels.deleteArea->activeSelf()) << "everything waits for the answer";
        // The slot stays in the lifted state until the question is answered, since the turret may
        // still come back to it.
        EXPECT_EQ(w.slot(5).itemState, CompoundState::Click);

        // While the question is open, touches do nothing.
        w.Drop(6, 7);
        w.Step(0.3f);
        EXPECT_EQ(w.slot(6).level, 2);
        EXPECT_EQ(w.slot(7).level, 0);

        auto* panel = w.panels.promptDelete->GetComponent<game::UI_PromptDelete>();
        (ok ? panel->m_OK_Btn_Obj : panel->m_NO_Btn_Obj)->GetComponent<engine::Button>()->Press();
        w.Step(0.3f);
        EXPECT_FALSE(w.panels.promptDelete->activeSelf());
        EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Main);
        EXPECT_FALSE(w.panels.deleteArea->activeSelf());
        EXPECT_EQ(w.slot(5).level, ok ? 0 : 3);
        EXPECT_EQ(w.Saved(5), ok ? 0 : 3);
        EXPECT_EQ(w.slot(5).itemState, ok ? CompoundState::NoHas : CompoundState::Has);
        if (ok) {
            EXPECT_EQ(alive.Get(), nullptr) << "the turret is destroyed, nothing refunded";
            // With 5 and 6 filled, the free list begins at 7. Slot 5 is added behind 14, so the
            // first free slot is still 7 and not 5.
            EXPECT_EQ(w.game().GetFirstFreeItem(), &w.slot(7)) << "the emptied slot joins the end of the free list";
        } else {
            EXPECT_EQ(w.slot(5).GetTurretObj(), t);
        }
        EXPECT_EQ(w.game().curCompoundItemID, -1);
    }
}

TEST(BoardPanelInFront, APanelOpeningWhileLiftedSendsTheTurretHome) {
    BoardWorld w;
    w.Start();
    w.Put({{5, 3}});
    engine::GameObject* t = w.slot(5).GetTurretObj();
    w.PressAt(w.ScreenOfSlot(5));
    w.DragTo(w.ScreenOfSlot(8));
    UIManager::OpenUI(UIID::UI_UnLockAward, UIID::UI_None);
    // One frame with the panel in front is enough to end the lift, although the pointer is still
    // down over slot 8.
    w.scene.Frame(BoardWorld::kDt);
    EXPECT_EQ(w.slot(5).itemState, CompoundState::Has);
    EXPECT_EQ(w.game().GetClickTurretObj(), nullptr);
    EXPECT_EQ(w.game().curCompoundItemID, -1);
    // The panel is closed before the release, so the board receives that release again. It must
    // not count as a drop on slot 8.
    UIManager::CloseUIByID(UIID::UI_UnLockAward);
    w.Release(); // the release after the panel is only a tap
    w.Step(0.3f);
    EXPECT_EQ(w.slot(5).GetTurretObj(), t);
    EXPECT_EQ(t->transform().parent(), &w.slot(5).transform());
    EXPECT_EQ(w.slot(8).level, 0);
    // The glow that the drag may have lit on slot 8 must not outlast the cancelled lift.
    EXPECT_FALSE(w.slot(8).gameObject().GetChild(0)->GetChild(0)->activeSelf());
}

TEST(BoardFestival, ManualMergeTestsNoConditionAndRaisesTheFestivalLevelOnly) {
    BoardWorld w;
    w.Start();
    w.game().OnGameMode(game::StaticData::festivalID);
    // Stops the sequences after the mode change, as Start() does after the normal start, so that
    // the level flow stays held.
    w.game().StopAllSequences();
    w.Put({{5, 1}, {6, 1}});
    w.game().compoundType = 1;
    // The condition is set by hand to a battle level this world has not reached. The merge must
    // succeed all the same, which shows that the festival mode does not test it.
    w.game().compoundTypeInfo = 99; // would refuse in the normal mode
    w.Drop(5, 6);
    EXPECT_EQ(game::UserData::GetTurretCompoundLevel_2(), 2);
    EXPECT_EQ(game::UserData::GetTurretCompoundLevel(), 1);
    // Allows 0.7 s for a panel due half a second after the drop. By then the merge has also ended
    // and its level is saved.
    ASSERT_TRUE(w.StepUntil([&] { return w.panels.unlockAward->activeSelf(); }, 0.7f));
    EXPECT_EQ(game::UserData::GetTurretCompound_Item_2(6), 2);
    EXPECT_EQ(w.Saved(6), 0) << "the normal board is untouched";
    EXPECT_FALSE(game::UIManager::GetUi(UIID::UI_Prompt)->activeSelf());
}

TEST(BoardTap, ATapOnTheFlyingGiftCatchesIt) {
    BoardWorld w;
    w.Start();
    engine::GameObject& ufo = w.scene.CreateObject("UFO");
    ufo.SetLayer(engine::Layers::NameToLayer("UFO"));
    // A bare object is enough for the tap: it needs the UFO layer and a collider to be hit, and no
    // gift component.
    ufo.AddComponent<engine::SphereCollider>(0.6f);
    ufo.transform().SetPosition({1.0f, 2.5f, -2.0f});
    engine::Weak<engine::GameObject> alive(&ufo);
    w.scene.Frame(BoardWorld::kDt);
    w.PressAt(w.ScreenOf(ufo.transform().position()));
    w.Release();
    w.scene.Frame(BoardWorld::kDt);
    EXPECT_EQ(alive.Get(), nullptr);
}
