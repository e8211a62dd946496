// The release rule as a table, and the top level that never merges on the real board.
#include "BoardWorld.h"

#include "game/board/DropOutcome.h"

#include <gtest/gtest.h>

using namespace board_test;
using game::DropOutcome;
using game::DropSituation;

namespace {

// Checks what releasing a turret does, first as a plain decision and then on a running board. The
// table starts each row from SameLevel, a drop that merges, and With alters only the fields the
// row is about, so a changed outcome can be traced to those fields. The board case performs a real
// drop and then lets automatic mode run over the same two turrets.
constexpr int kMax = 12;

/// A same-level drop of two level-4 turrets in the normal mode with the highest level at 6.
DropSituation SameLevel() {
    // Fields not set here keep the struct's defaults, and the table relies on them: no delete
    // area, no festival, and a condition that holds. Changing a default would shift the expected
    // outcomes.
    DropSituation s;
    s.hasTarget = true;
    s.targetState = CompoundState::Has;
    s.fromLevel = 4;
    s.targetLevel = 4;
    // Above the turrets' level, so 4 and 4 give a plain Merge. Rows that lower it to 4 reach the
    // cases where the merge would raise the highest level.
    s.highestLevel = 6;
    s.maxLevel = kMax;
    return s;
}

struct DecideCase {
    const char* name;
    DropSituation situation;
    DropOutcome expect;
};

// Takes the situation by value, so each change stays within its own row. The plain function
// pointer accepts only lambdas without captures.
DropSituation With(DropSituation s, void (*change)(DropSituation&)) {
    change(s);
    return s;
}

} // namespace

// Several rows fix which rule wins when more than one could apply. A merging or lifted target
// still has level 4, equal to the dragged one, yet its state decides and the turret goes back.
// With a maximum of 12, a pair of 12s swaps even in festival mode, while a pair of 11s at highest
// level 11 still gives MergeRaise.
TEST(DecideDrop, EachSituationHasItsOneOutcome) {
    const DecideCase cases[] = {
        {"no slot, not the delete area", With(SameLevel(), [](DropSituation& s) { s.hasTarget = false; }),
         DropOutcome::PutBack},
        {"no slot, on the delete area",
         With(SameLevel(), [](DropSituation& s) { s.hasTarget = false; s.onDeleteArea = true; }), DropOutcome::AskDelete},
        {"the delete square counts only without a slot",
         With(SameLevel(), [](DropSituation& s) { s.onDeleteArea = true; s.targetLevel = 0; s.targetState = CompoundState::NoHas; }),
         DropOutcome::Move},
        {"a gift box", With(SameLevel(), [](DropSituation& s) { s.targetState = CompoundState::Gift; s.targetLevel = 0; }),
         DropOutcome::PutBack},
        {"a slot still merging", With(SameLevel(), [](DropSituation& s) { s.targetState = CompoundState::ComAnim; }),
         DropOutcome::PutBack},
        {"a turret lifted by automatic mode", With(SameLevel(), [](DropSituation& s) { s.targetState = CompoundState::Click; }),
         DropOutcome::PutBack},
        {"an empty slot", With(SameLevel(), [](DropSituation& s) { s.targetState = CompoundState::NoHas; s.targetLevel = 0; }),
         DropOutcome::Move},
        {"another level", With(SameLevel(), [](DropSituation& s) { s.targetLevel = 5; }), DropOutcome::Swap},
        {"below the highest level", SameLevel(), DropOutcome::Merge},
        {"below the highest level the condition is not asked",
         With(SameLevel(), [](DropSituation& s) { s.conditionHolds = false; }), DropOutcome::Merge},
        {"at the highest level", With(SameLevel(), [](DropSituation& s) { s.highestLevel = 4; }), DropOutcome::MergeRaise},
        {"at the highest level while the condition fails",
         With(SameLevel(), [](DropSituation& s) { s.highestLevel = 4; s.conditionHolds = false; }), DropOutcome::Refuse},
        {"festival: at the highest level the condition is not asked",
         With(SameLevel(), [](DropSituation& s) { s.highestLevel = 4; s.conditionHolds = false; s.festival = true; }),
         DropOutcome::MergeRaise},
        {"festival: below the highest level",
         With(SameLevel(), [](DropSituation& s) { s.festival = true; }), DropOutcome::Merge},
        {"two top-level turrets", With(SameLevel(), [](DropSituation& s) { s.fromLevel = s.targetLevel = kMax; }),
         DropOutcome::Swap},
        {"two top-level turrets at the highest level, festival",
         With(SameLevel(), [](DropSituation& s) { s.fromLevel = s.targetLevel = s.highestLevel = kMax; s.festival = true; }),
         DropOutcome::Swap},
        {"one below the top still merges",
         With(SameLevel(), [](DropSituation& s) { s.fromLevel = s.targetLevel = s.highestLevel = kMax - 1; }),
         DropOutcome::MergeRaise},
    };
    // A failed expectation does not end the loop, so one run reports every wrong row by its name.
    for (const DecideCase& c : cases) {
        EXPECT_EQ(game::DecideDrop(c.situation), c.expect) << c.name;
    }
}

// The top level lives in the drop rule and in automatic mode's choice of pairs, not in the slot.
TEST(DecideDrop, TwoTopLevelTurretsNeverMergeByHandOrByAutomaticMode) {
    BoardWorld w;
    w.Start();
    const int top = game::UI_Config::compoundLevelConfig.maxLevel;
    ASSERT_GT(top, 1);
    // With the highest level at the top, this pair would count as a raising merge if the maximum
    // were not checked.
    w.SetHighest(top);
    w.Put({{5, top}, {6, top}});
    // Both turrets have the same level, so levels cannot tell a swap from a put-back; only the
    // object pointers can.
    engine::GameObject* five = w.slot(5).GetTurretObj();
    engine::GameObject* six = w.slot(6).GetTurretObj();

    w.Drop(5, 6);
    w.Step(0.4f);
    EXPECT_EQ(w.slot(5).GetTurretObj(), six) << "they swap";
    EXPECT_EQ(w.slot(6).GetTurretObj(), five);
    EXPECT_EQ(w.slot(5).level, top);
    EXPECT_EQ(w.slot(6).level, top);

    game::UserData::SetAutomaticMode(100);
    // Long enough for at least two attempts at one per second.
    w.Step(2.5f);
    EXPECT_EQ(w.slot(5).level, top);
    EXPECT_EQ(w.slot(6).level, top);
    // Has, and not ComAnim, also rules out a merge that has only just begun.
    EXPECT_EQ(w.slot(5).itemState, CompoundState::Has);
    EXPECT_EQ(w.slot(6).itemState, CompoundState::Has);
    EXPECT_TRUE(w.errors.empty());
}
