// The game's sound effects, synthesised at start-up: no sound files ship with the game.
#pragma once
#include "engine/platform/AudioMixer.h"

#include <vector>

namespace content {

class GameSounds {
public:
    /// Loads a clip for every game::SoundId into the mixer.
    static void Load(engine::AudioMixer& mixer);
    /// The clip of one effect (a game::SoundId as int) at that sample rate; empty for an unknown id.
    static std::vector<float> Make(int sound, int sampleRate);
};

} // namespace content
