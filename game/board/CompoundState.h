// The state of a merge-board slot.
#pragma once

namespace game {

/// NoHas empty; Has a turret at rest; Click its turret lifted out; ComAnim merging; Gift a gift box
/// (level 0, but occupied for the registries).
enum class CompoundState { NoHas = 0, Has = 1, Click = 2, ComAnim = 3, Gift = 4 };

} // namespace game
