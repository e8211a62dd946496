// The game's sound effects by name, played through the engine's current sound sink.
#pragma once

namespace game {

/// Ids of the effects; content/ synthesises a clip for each.
enum class SoundId : int { Tap = 0, Merge, Kill, Coin, Win, Lose, Count };

/// Each effect is played from the one place its event happens (a merge, a kill, a gold arrival, the
/// end of a level, a button press), so no event sounds twice.
class GameSound {
public:
    static void Play(SoundId id);
};

} // namespace game
