// Building blocks for sound effects made in code: tones with a pitch slide and an envelope, noise, layering.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Everything is mono floats at a given sample rate; nothing is read from files.
class SoundSynth {
public:
    enum class Wave { Sine, Triangle, Square, Noise };
    /// One note: the pitch slides from startHz to endHz (exponentially), the level rises over attack
    /// seconds and then falls off exponentially at `decay` per second (0 holds it) to silence at the end.
    struct Note {
        Wave wave = Wave::Sine;
        float startHz = 440, endHz = 440;
        float seconds = 0.1f;
        float attack = 0.004f;
        float decay = 20;
        float gain = 0.5f;
    };
    /// The note's samples; noise is seeded, so the same note always sounds the same.
    static std::vector<float> Render(const Note& note, int sampleRate, uint32_t seed = 1);
    /// Adds src into dst starting atSeconds in, growing dst as needed.
    static void Layer(std::vector<float>& dst, const std::vector<float>& src, float atSeconds, int sampleRate);
    /// Scales the clip so that its loudest sample is `peak` (a silent clip stays silent).
    static void Normalise(std::vector<float>& clip, float peak);
};

} // namespace engine
