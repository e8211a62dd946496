#include "game/board/DropOutcome.h"

namespace game {

bool IsMergeableLevel(int level, int maxLevel) { return level >= 1 && level < maxLevel; }

DropOutcome DecideDrop(const DropSituation& s) {
    if (!s.hasTarget) return s.onDeleteArea ? DropOutcome::AskDelete : DropOutcome::PutBack;
    // A gift box, a merge still animating or a turret lifted by automatic mode: whatever stands there
    // is busy.
    if (s.targetState != CompoundState::Has && s.targetState != CompoundState::NoHas) return DropOutcome::PutBack;
    if (s.targetLevel <= 0) return DropOutcome::Move;
    if (s.targetLevel != s.fromLevel || !IsMergeableLevel(s.targetLevel, s.maxLevel)) return DropOutcome::Swap;
    if (s.targetLevel != s.highestLevel) return DropOutcome::Merge;
    if (!s.festival && !s.conditionHolds) return DropOutcome::Refuse;
    return DropOutcome::MergeRaise;
}

} // namespace game
