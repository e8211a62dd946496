// Oscillators, envelope and layering.
#include "engine/platform/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Builds clips as sample vectors: Render makes one note from oscillator, envelope and gain, Layer
// adds notes together at offsets, and Normalise scales the sum. Layer does not clamp, so a stack
// of notes can exceed 1 until Normalise runs last.
std::vector<float> SoundSynth::Render(const Note& note, int sampleRate, uint32_t seed) {
    const float rate = static_cast<float>(std::max(1, sampleRate));
    const auto n = static_cast<size_t>(std::max(0.0f, note.seconds) * rate);
    std::vector<float> out(n);
    const float f0 = std::max(1.0f, note.startHz), f1 = std::max(1.0f, note.endHz);
    const float fade = std::min(0.004f, note.seconds * 0.25f); // no click at the cut
    double phase = 0;
    // The xorshift below would stay at 0 for ever if it started there.
    uint32_t noise = seed ? seed : 1;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        // Equal ratios in equal times: a slide from 400 to 100 Hz passes 200 Hz halfway. The floor
        // of 1 Hz above keeps the ratio finite.
        const float hz = f0 * std::pow(f1 / f0, u);
        // Summing the phase keeps the wave continuous while the pitch changes; wrapping it to [0,
        // 1) preserves precision in long notes.
        phase += hz / rate;
        phase -= std::floor(phase);
        const float p = static_cast<float>(phase);
        float s = 0;
        switch (note.wave) {
        case Wave::Sine: s = std::sin(6.2831853f * p); break;
        case Wave::Triangle: s = 4.0f * std::fabs(p - 0.5f) - 1.0f; break;
        case Wave::Square: s = p < 0.5f ? 0.7f : -0.7f; break;
        case Wave::Noise:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            s = static_cast<float>(noise) / 2147483648.0f - 1.0f;
            break;
        }
        float env = note.attack > 0 && t < note.attack ? t / note.attack : 1.0f;
        env *= std::exp(-note.decay * std::max(0.0f, t - note.attack));
        const float left = note.seconds - t;
        if (fade > 0 && left < fade) env *= std::max(0.0f, left / fade);
        out[i] = s * env * note.gain;
    }
    return out;
}

void SoundSynth::Layer(std::vector<float>& dst, const std::vector<float>& src, float atSeconds, int sampleRate) {
    const auto at = static_cast<size_t>(std::max(0.0f, atSeconds) * static_cast<float>(std::max(1, sampleRate)));
    // Grows only; a src that ends inside dst leaves the length alone.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i];
}

void SoundSynth::Normalise(std::vector<float>& clip, float peak) {
    float top = 0;
    for (float s : clip) top = std::max(top, std::fabs(s));
    // An empty or silent clip has no peak to divide by.
    if (top <= 0) return;
    const float k = peak / top;
    for (float& s : clip) s *= k;
}

} // namespace engine
