// Recipes of the effects: short, bright and never louder than a third of full scale each, so that a few
// at once stay clear of clipping.
#include "content/GameSounds.h"

#include "engine/platform/SoundSynth.h"
#include "game/services/GameSound.h"

namespace content {

namespace {

using engine::SoundSynth;
using Wave = SoundSynth::Wave;

SoundSynth::Note N(Wave wave, float startHz, float endHz, float seconds, float decay, float gain) {
    SoundSynth::Note n;
    n.wave = wave;
    n.startHz = startHz;
    n.endHz = endHz;
    n.seconds = seconds;
    n.decay = decay;
    n.gain = gain;
    return n;
}

/// Notes one after another, each starting `step` seconds after the previous one.
std::vector<float> Arpeggio(const std::vector<float>& hz, float step, float length, Wave wave, float decay, int rate) {
    std::vector<float> out;
    for (size_t i = 0; i < hz.size(); ++i)
        SoundSynth::Layer(out, SoundSynth::Render(N(wave, hz[i], hz[i], length, decay, 0.5f), rate),
                          step * static_cast<float>(i), rate);
    return out;
}

} // namespace

std::vector<float> GameSounds::Make(int sound, int rate) {
    std::vector<float> out;
    switch (static_cast<game::SoundId>(sound)) {
    case game::SoundId::Tap: // a soft tick
        out = SoundSynth::Render(N(Wave::Sine, 1400, 800, 0.045f, 70, 1), rate);
        SoundSynth::Normalise(out, 0.22f);
        break;
    case game::SoundId::Merge: // a rising two-note chime with a shimmer on top
        out = Arpeggio({523.3f, 784.0f}, 0.07f, 0.22f, Wave::Triangle, 14, rate);
        SoundSynth::Layer(out, SoundSynth::Render(N(Wave::Sine, 1568, 2093, 0.18f, 18, 0.25f), rate), 0.07f, rate);
        SoundSynth::Normalise(out, 0.32f);
        break;
    case game::SoundId::Kill: // a puff of noise over a falling thump
        out = SoundSynth::Render(N(Wave::Sine, 220, 55, 0.16f, 22, 1), rate);
        SoundSynth::Layer(out, SoundSynth::Render(N(Wave::Noise, 1, 1, 0.09f, 40, 0.5f), rate, 7), 0, rate);
        SoundSynth::Normalise(out, 0.26f);
        break;
    case game::SoundId::Coin: // two quick bright notes
        out = Arpeggio({1318.5f, 1975.5f}, 0.05f, 0.14f, Wave::Square, 25, rate);
        SoundSynth::Normalise(out, 0.16f);
        break;
    case game::SoundId::Win: // a major arpeggio up to the octave, the last note held
        out = Arpeggio({523.3f, 659.3f, 784.0f}, 0.11f, 0.2f, Wave::Triangle, 9, rate);
        SoundSynth::Layer(out, SoundSynth::Render(N(Wave::Triangle, 1046.5f, 1046.5f, 0.55f, 4, 0.6f), rate), 0.33f,
                          rate);
        SoundSynth::Normalise(out, 0.34f);
        break;
    case game::SoundId::Lose: // a falling minor line that sags at its end
        out = Arpeggio({392.0f, 311.1f}, 0.18f, 0.22f, Wave::Square, 8, rate);
        SoundSynth::Layer(out, SoundSynth::Render(N(Wave::Square, 261.6f, 196.0f, 0.6f, 4, 0.5f), rate), 0.36f, rate);
        SoundSynth::Normalise(out, 0.24f);
        break;
    case game::SoundId::Count: break;
    }
    return out;
}

void GameSounds::Load(engine::AudioMixer& mixer) {
    for (int id = 0; id < static_cast<int>(game::SoundId::Count); ++id) mixer.Load(id, Make(id, mixer.sampleRate()));
}

} // namespace content
