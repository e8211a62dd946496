// Board slots: turret creation, lifting, hand-over, merging with its save timing, gift boxes, registries.
#include "BattleWorld.h"
#include "game/battle/Turret.h"
#include "game/data/StaticData.h"

#include <gtest/gtest.h>

using battle_test::BattleWorld;
using game::CompoundState;
using game::UserData;

namespace {

// Every test in this fixture gets a fresh BattleWorld with the level flow held and the board set
// up from save data, so slots change only through the calls a test makes. Slots 0 to 4 attack, 5
// to 14 are the reserve.
class Slots : public testing::Test {
protected:
    void SetUp() override {
        w.HoldLevelFlow();
        w.game().OnInit_TurretPosList();
    }
    // Reads a registry in list order, since the tests check order as well as content. An expired
    // weak reference becomes -1 instead of being skipped, so a stale entry shows up as a mismatch.
    std::vector<int> Ids(const std::vector<engine::Weak<game::Compound_Item>>& list) const {
        std::vector<int> out;
        for (const auto& s : list) out.push_back(s.Get() ? s.Get()->itemId : -1);
        return out;
    }
    // Counts turrets parented directly to the slot. A child already marked destroyed is left out,
    // even if it is still listed among the children.
    int TurretsIn(int slot) {
        int n = 0;
        for (engine::GameObject* c : w.slot(slot).gameObject().children())
            if (!c->isDestroyed() && c->GetComponent<game::Turret>()) ++n;
        return n;
    }
    BattleWorld w;
};

TEST_F(Slots, RegistriesStartInSlotOrderWithOnlyReserveSlots) {
    EXPECT_EQ(Ids(w.game().m_NoHasTurretItem_List), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_TRUE(w.game().m_HasTurretItem_List.empty());
    w.slot(5).IsCreateTurret(1);
    w.slot(0).IsCreateTurret(1);
    w.slot(0).IsCreateTurret(0); // emptying an attack slot never offers it to buying
    EXPECT_EQ(Ids(w.game().m_HasTurretItem_List), (std::vector<int>{5}));
    EXPECT_EQ(w.game().GetFirstFreeItem(), &w.slot(6));
    // Ten reserve slots less slot 5 leaves nine. Filling and emptying attack slot 0 must not
    // change this count.
    EXPECT_EQ(Ids(w.game().m_NoHasTurretItem_List).size(), 9u);
}

TEST_F(Slots, AttackSlotsFightAndReserveSlotsHoldTurretsSmallAndIdle) {
    // Both slots get the same level, so the differences below come from the kind of slot alone.
    w.slot(2).IsCreateTurret(3);
    w.slot(7).IsCreateTurret(3);
    auto* fighter = w.slot(2).GetTurretObj()->GetComponent<game::Turret>();
    auto* waiting = w.slot(7).GetTurretObj()->GetComponent<game::Turret>();
    EXPECT_EQ(fighter->attackState, game::Turret::AttackState::AttackCooling);
    EXPECT_EQ(waiting->attackState, game::Turret::AttackState::NoAttack);
    EXPECT_FLOAT_EQ(w.slot(2).GetTurretObj()->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(w.slot(7).GetTurretObj()->transform().localScale().x, 0.7f);
    EXPECT_EQ(w.slot(2).turretID, game::UI_Config::GetCompoundLevelData(3)->turretId);
    EXPECT_EQ(fighter->levelText, "3");
}

TEST_F(Slots, MergeSavesTheEmptiedSlotAtOnceAndTheNewLevelAfterTheAnimation) {
    w.slot(5).IsCreateTurret(3);
    w.slot(6).IsCreateTurret(3);
    engine::GameObject* moved = w.slot(6).GetClickTurret();
    EXPECT_EQ(w.slot(6).itemState, CompoundState::Click);
    EXPECT_EQ(UserData::GetTurretCompound_Item(6), 3) << "lifting changes no save data";
    // The source slot is emptied before the target takes the lifted turret. That writes 0 for slot
    // 6 at once, while slot 5 keeps its saved 3 until the merge is finished.
    w.slot(6).OnEmptyTurret();
    w.slot(5).OnCompoundAnim(moved);
    EXPECT_EQ(w.slot(5).itemState, CompoundState::ComAnim);
    EXPECT_EQ(UserData::GetTurretCompound_Item(6), 0);
    EXPECT_EQ(UserData::GetTurretCompound_Item(5), 3);
    // 0.15 s falls inside the merge animation; the further 0.1 s below makes 0.25 s, which is past
    // its end.
    w.Step(0.15f);
    EXPECT_EQ(UserData::GetTurretCompound_Item(5), 3) << "the old level stands until the animation ends";
    // Until the animation ends, slot 5 holds both its own turret and the one dropped on it.
    EXPECT_EQ(TurretsIn(5), 2);
    w.Step(0.1f);
    EXPECT_EQ(w.slot(5).itemState, CompoundState::Has);
    EXPECT_EQ(w.slot(5).level, 4);
    EXPECT_EQ(UserData::GetTurretCompound_Item(5), 4);
    EXPECT_EQ(TurretsIn(5), 1);
    EXPECT_EQ(w.slot(5).GetTurretObj()->GetComponent<game::Turret>()->level, 4);
    EXPECT_EQ(Ids(w.game().m_NoHasTurretItem_List).back(), 6) << "the emptied slot joins the free list last";
}

TEST_F(Slots, ALiftedTurretPutBackOrHandedOverSettlesInItsNewSlot) {
    w.slot(5).IsCreateTurret(2);
    engine::GameObject* t = w.slot(5).GetClickTurret();
    w.slot(5).OnRestore();
    EXPECT_EQ(w.slot(5).itemState, CompoundState::Has);
    EXPECT_EQ(w.slot(5).level, 2);
    t = w.slot(5).GetClickTurret();
    // For a hand-over the new slot takes the turret first and the old slot is emptied afterwards,
    // the reverse of the order in the merge test. Both saves are written without waiting for the
    // turret to settle.
    w.slot(1).OnChangeTurret(t, 2);
    w.slot(5).OnEmptyTurret();
    EXPECT_EQ(UserData::GetTurretCompound_Item(1), 2);
    EXPECT_EQ(UserData::GetTurretCompound_Item(5), 0);
    auto* turret = t->GetComponent<game::Turret>();
    EXPECT_EQ(turret->attackState, game::Turret::AttackState::NoAttack) << "it settles 0.1 s later";
    w.Step(0.15f);
    EXPECT_EQ(t->parent(), &w.slot(1).gameObject());
    EXPECT_EQ(turret->attackState, game::Turret::AttackState::AttackCooling);
    EXPECT_NEAR(glm::length(t->transform().localPosition()), 0.0f, 1e-4f);
}

TEST_F(Slots, AGiftBoxOccupiesTheSlotWithoutSavingAndARestartBringsTheSavedLevelBack) {
    w.slot(8).IsCreateTurret(2);
    // The box replaces the level 2 turret on the board, but the saved 2 must survive, because the
    // restart below rebuilds the slot from it.
    w.slot(8).OnCreateGift("1/2", 3);
    EXPECT_EQ(w.slot(8).itemState, CompoundState::Gift);
    EXPECT_EQ(w.slot(8).level, 0);
    EXPECT_EQ(TurretsIn(8), 0);
    EXPECT_TRUE(w.slot(8).boxObj.Get());
    EXPECT_EQ(UserData::GetTurretCompound_Item(8), 2);
    w.slot(9).OnCreateGift("0", 4);
    // Slots with a box count as occupied, so they are not offered as free.
    EXPECT_EQ(Ids(w.game().m_HasTurretItem_List), (std::vector<int>{8, 9}));
    // A weak reference tells whether the box itself was destroyed, not merely dropped by its slot.
    engine::Weak<engine::GameObject> box = w.slot(8).boxObj;
    w.game().OnInit_TurretPosList();
    w.Step(BattleWorld::kDt);
    EXPECT_FALSE(box.Get());
    EXPECT_EQ(w.slot(8).itemState, CompoundState::Has);
    EXPECT_EQ(w.slot(8).level, 2);
    // Slot 9 had no saved level beneath its box, so after the restart it is empty.
    EXPECT_EQ(w.slot(9).itemState, CompoundState::NoHas);
}

TEST_F(Slots, EachModeKeepsItsOwnBoard) {
    w.slot(3).IsCreateTurret(2);
    w.game().mode = game::StaticData::festivalID;
    // Setting the mode changes nothing on the board by itself; this call reloads the slots from
    // that mode's saves. Slot 3 holds 2 in the normal save and nothing in the festival one.
    w.game().OnInit_TurretPosList();
    EXPECT_EQ(w.slot(3).itemState, CompoundState::NoHas);
    w.slot(3).IsCreateTurret(5);
    EXPECT_EQ(UserData::GetTurretCompound_Item_2(3), 5);
    EXPECT_EQ(UserData::GetTurretCompound_Item(3), 2);
    w.game().mode = 1;
    w.game().OnInit_TurretPosList();
    EXPECT_EQ(w.slot(3).level, 2);
}

// Does without the fixture, whose SetUp holds the level flow, because here the real start has to
// run and place the turrets.
TEST(SlotsFirstGame, TheFirstStartPutsLevelOneTurretsInSlotsTwoAndFive) {
    BattleWorld w;
    UserData::SetFirstGame(); // the day's first start has raised the counter to 1
    ASSERT_TRUE(w.StartPlaying());
    EXPECT_EQ(w.slot(2).level, 1);
    EXPECT_EQ(w.slot(5).level, 1);
    EXPECT_EQ(UserData::GetFirstGame(), 2);
}

} // namespace
