// Voice bookkeeping and mixing.
#include "engine/platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Holds clips by id and a list of voices, each a read position in a clip. Play appends a voice,
// and Mix adds the voices into the output block, moves them on and drops those at their end. The
// list stays in start order, which is why the front is the oldest when room is needed.
AudioMixer::AudioMixer(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

void AudioMixer::Load(int sound, std::vector<float> samples) {
    // A playing voice of the old clip would read past the new one's end.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [sound](const Voice& v) { return v.sound == sound; }),
                  voices_.end());
    clips_[sound] = std::move(samples);
}

void AudioMixer::Play(int sound) {
    if (!enabled_ || !Has(sound)) return;
    // At 44100 Hz the gap is about 1323 samples. The clock now_ moves by whole Mix blocks, so two
    // plays between the same two blocks have the same start and count as simultaneous.
    const auto gap = static_cast<uint64_t>(kRetriggerSeconds * static_cast<float>(sampleRate_));
    for (const Voice& v : voices_)
        if (v.sound == sound && now_ - v.start < gap) return;
    if (static_cast<int>(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({sound, 0, now_});
}

void AudioMixer::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioMixer::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) voices_.clear();
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    const auto n = static_cast<size_t>(frames);
    std::fill(out, out + n, 0.0f);
    // Runs on even while switched off, so retrigger gaps keep following the output.
    now_ += n;
    if (!enabled_) return;
    for (Voice& v : voices_) {
        const std::vector<float>& clip = clips_[v.sound];
        const size_t count = std::min(n, clip.size() - std::min(v.at, clip.size()));
        for (size_t i = 0; i < count; ++i) out[i] += clip[v.at + i] * volume_;
        v.at += count;
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [this](const Voice& v) { return v.at >= clips_[v.sound].size(); }),
                  voices_.end());
    for (size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace engine
