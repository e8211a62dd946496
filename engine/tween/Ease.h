// Easing curves for tweens: how the fraction of elapsed time maps to the fraction of the change.
#pragma once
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

/// The eased fraction for a time fraction t (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

} // namespace engine
