// Colour helpers.
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Does its arithmetic in float and brings results back to bytes through ToByte, which rounds and
// clamps; only Multiply stays in integers.
uint8_t ToByte(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }
} // namespace

Color Color::FromFloats(float r, float g, float b, float a) {
    return {ToByte(r * 255.0f), ToByte(g * 255.0f), ToByte(b * 255.0f), ToByte(a * 255.0f)};
}

Color Color::Scaled(float f) const { return {ToByte(r * f), ToByte(g * f), ToByte(b * f), a}; }

// Division drops the fraction: 128 by 128 gives 64, and a factor of 255 leaves the other
// unchanged.
Color Color::Multiply(Color o) const {
    return {uint8_t(r * o.r / 255), uint8_t(g * o.g / 255), uint8_t(b * o.b / 255), uint8_t(a * o.a / 255)};
}

Color Color::Lerp(Color o, float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    auto mix = [t](uint8_t x, uint8_t y) { return ToByte(x + (float(y) - float(x)) * t); };
    return {mix(r, o.r), mix(g, o.g), mix(b, o.b), mix(a, o.a)};
}

} // namespace engine
