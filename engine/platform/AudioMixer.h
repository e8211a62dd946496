// Mixes short sound clips into one mono stream at a master volume, behind an on/off switch.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace engine {

/// Not thread-safe by itself: the audio layer calls Mix from its device thread under its lock.
class AudioMixer {
public:
    /// Voices that play at once; a new sound beyond them replaces the oldest.
    static constexpr int kMaxVoices = 8;

    explicit AudioMixer(int sampleRate = 44100);
    int sampleRate() const { return sampleRate_; }

    /// Samples in [-1, 1] at sampleRate(), replacing any clip of that id.
    void Load(int sound, std::vector<float> samples);
    bool Has(int sound) const { return clips_.count(sound) != 0; }
    /// Starts the clip; nothing while switched off or for an unknown id. The same clip started again
    /// within kRetriggerSeconds is dropped, so a shower of coins is one ringing, not a roar.
    void Play(int sound);
    static constexpr float kRetriggerSeconds = 0.03f;

    /// Master volume 0..1 (clamped, NaN is 0), applied to every voice as it is mixed.
    void SetVolume(float volume);
    float volume() const { return volume_; }
    /// The sound switch: off silences at once and drops every playing voice.
    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }

    /// Fills `frames` mono samples: the sum of the playing voices times the volume, clamped to [-1, 1].
    void Mix(float* out, int frames);
    /// Voices still playing.
    int playing() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        int sound;
        std::size_t at;  ///< next sample
        uint64_t start;  ///< mixer time it started, in samples
    };
    int sampleRate_;
    float volume_ = 1.0f;
    bool enabled_ = true;
    uint64_t now_ = 0; ///< samples mixed so far
    std::map<int, std::vector<float>> clips_;
    std::vector<Voice> voices_;
};

} // namespace engine
