// The state of the level being played.
#pragma once

namespace game {

/// Level state of Game. Pause is declared but never entered.
enum class GameState { Init = 0, Playing = 1, Pause = 2, Result = 3 };

} // namespace game
