// Colours as four bytes, with the few helpers drawing code needs.
#pragma once
#include <cstdint>

namespace engine {

/// Straight (not premultiplied) RGBA, 0..255 each.
struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color() = default;
    constexpr Color(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    /// 0xRRGGBB, opaque.
    static constexpr Color Hex(uint32_t rgb, uint8_t alpha = 255) {
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
    }
    /// From floats in 0..1 (clamped).
    static Color FromFloats(float r, float g, float b, float a = 1.0f);

    constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    /// Multiplies r, g, b by f (clamped to 0..255); alpha unchanged.
    Color Scaled(float f) const;
    /// Component-wise product (tinting).
    Color Multiply(Color o) const;
    /// t = 0 gives this, t = 1 gives o.
    Color Lerp(Color o, float t) const;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

} // namespace engine
