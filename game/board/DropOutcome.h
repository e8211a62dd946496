// What releasing a lifted turret does, decided from plain facts about the drop so the rule is one table.
#pragma once
#include "game/board/CompoundState.h"

namespace game {

/// The outcome of a release with a lifted turret.
enum class DropOutcome {
    PutBack,    ///< no slot, its own slot, or a busy target: the turret goes home
    AskDelete,  ///< on the delete area: the question opens and the turret waits
    Move,       ///< onto an empty slot
    Swap,       ///< onto a turret of another level, or of the top level: they change places
    Merge,      ///< onto a turret of its level below the mode's highest reached level
    MergeRaise, ///< a merge of two turrets of the highest reached level: it rises by one
    Refuse,     ///< that merge in the normal mode while the merge condition fails: prompt, turret home
};

/// The facts of one release. A target is the slot under the pointer when it is another slot.
struct DropSituation {
    bool hasTarget = false;     ///< the pointer is over a slot other than the source
    bool onDeleteArea = false;  ///< the pointer is in the delete square (counts only without a target)
    CompoundState targetState = CompoundState::NoHas;
    int fromLevel = 0;          ///< the lifted turret's level
    int targetLevel = 0;        ///< the target's level; 0 empty (or a gift box)
    bool festival = false;      ///< the festival mode is on: merges test no condition
    int highestLevel = 0;       ///< the mode's highest reached level
    int maxLevel = 0;           ///< the top level of the chain; turrets there never merge
    bool conditionHolds = true; ///< the merge condition holds (asked only in the normal mode)
};

/// True when two turrets of this level may merge: a turret level below the top of the chain.
bool IsMergeableLevel(int level, int maxLevel);

/// The outcome of a release in that situation.
DropOutcome DecideDrop(const DropSituation& s);

} // namespace game
