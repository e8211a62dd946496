// Easing curves for tweens: how the fraction of elapsed time maps to the fraction of the change.
#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

/// Easing curve of a tween. Every curve maps 0 to 0 and 1 to 1; the Back curves overshoot in between.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
};

/// The curve's value for 0 < t < 1 (EaseValue takes care of the ends).
float EaseCurve(Ease ease, float t);

/// The eased fraction for a time fraction t (clamped to [0, 1]). Inline up to the curve, and for the
/// quadratic ease-in of flying coins altogether: every frame's step of a running tween calls it.
inline float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact for every curve, so a finished tween lands on its target value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::InQuad) return t * t;
    return EaseCurve(ease, t);
}

} // namespace engine
