// Scanline triangle filling with plane-equation colour gradients.
#include "engine/render/SoftRasterizer.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
// std::ceil is a library call on the baseline x86-64 target, and a compare mispredicts; truncating a
// positive offset value is exact for every coordinate the guard band lets through (|x| < 8192).
// Coordinates far off the target are held to a range every int conversion below can take; the clip
// rectangle cuts them anyway.
constexpr float kFar = 1e8f;
inline int Ceil(float x) { return 8192 - int(8192.0f - std::clamp(x, -kFar, kFar)); }

// One pixel of a translucent span: (src * a + dst * (255 - a) + 127) / 255 per channel, result opaque;
// a pixel with alpha 0 is left as it was.
inline void BlendPixel(uint32_t* px, const int32_t col[4]) {
    uint32_t al = uint32_t(col[3] >> 16);
    if (!al) return;
    uint32_t r = uint32_t(col[0] >> 16), g = uint32_t(col[1] >> 16), bl = uint32_t(col[2] >> 16);
    uint32_t d = *px;
    uint32_t ia = 255 - al;
    uint32_t dr = (r * al + ((d >> 16) & 0xFF) * ia + 127) / 255;
    uint32_t dg = (g * al + ((d >> 8) & 0xFF) * ia + 127) / 255;
    uint32_t db = (bl * al + (d & 0xFF) * ia + 127) / 255;
    *px = 0xFF000000u | (dr << 16) | (dg << 8) | db;
}

// An opaque span with colours stepping along it: 16.16 start values (r, g, b) in `col`.
void GradientSpan(uint32_t* row, int n, int32_t col[4], const int32_t step[4]) {
    int x = 0;
#if defined(__SSE2__)
    if (n >= 8) {
        auto ramp = [&](int k) {
            // col + i * step for i = 0..3, wrapping like the scalar adds
            const uint32_t c = uint32_t(col[k]), s = uint32_t(step[k]);
            return _mm_set_epi32(int32_t(c + 3 * s), int32_t(c + 2 * s), int32_t(c + s), int32_t(c));
        };
        __m128i cr = ramp(0), cg = ramp(1), cb = ramp(2);
        auto times4 = [&](int k) { return _mm_set1_epi32(int32_t(uint32_t(step[k]) * 4u)); };
        const __m128i sr = times4(0), sg = times4(1), sb = times4(2);
        const __m128i opaque = _mm_set1_epi32(int32_t(0xFF000000u)), byte = _mm_set1_epi32(0xFF);
        for (; x + 4 <= n; x += 4) {
            // (v >> 16) of each channel, placed as the scalar loop places it (its low byte only matters
            // for values in 0..255, which the start clamp guarantees)
            const __m128i r = _mm_slli_epi32(_mm_and_si128(_mm_srai_epi32(cr, 16), byte), 16);
            const __m128i g = _mm_slli_epi32(_mm_and_si128(_mm_srai_epi32(cg, 16), byte), 8);
            const __m128i b = _mm_and_si128(_mm_srai_epi32(cb, 16), byte);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(_mm_or_si128(opaque, r), _mm_or_si128(g, b)));
            cr = _mm_add_epi32(cr, sr);
            cg = _mm_add_epi32(cg, sg);
            cb = _mm_add_epi32(cb, sb);
        }
        for (int k = 0; k < 3; ++k) col[k] = int32_t(uint32_t(col[k]) + uint32_t(step[k]) * uint32_t(x));
    }
#endif
    int32_t r = col[0], g = col[1], bl = col[2];
    for (; x < n; ++x) {
        row[x] = 0xFF000000u | (uint32_t(r >> 16) << 16) | (uint32_t(g >> 16) << 8) | uint32_t(bl >> 16);
        r += step[0];
        g += step[1];
        bl += step[2];
    }
}

// A translucent span from x = 0 to n of the row; `col` holds 16.16 start values (r, g, b, a) and
// `step` their per-pixel change. Four pixels at a time where SSE2 is there, each exactly as
// BlendPixel computes it.
void BlendSpan(uint32_t* row, int n, int32_t col[4], const int32_t step[4]) {
    int x = 0;
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i lane = _mm_set_epi32(3, 2, 1, 0);
        auto ramp = [&](int k) {
            // col + i * step for i = 0..3, in the same 32-bit wrap-around as the scalar adds
            const __m128i s = _mm_set1_epi32(step[k]);
            const __m128i lo = _mm_mul_epu32(lane, s);
            const __m128i hi = _mm_mul_epu32(_mm_srli_epi64(lane, 32), _mm_srli_epi64(s, 32));
            const __m128i prod = _mm_unpacklo_epi32(_mm_shuffle_epi32(lo, _MM_SHUFFLE(0, 0, 2, 0)),
                                                    _mm_shuffle_epi32(hi, _MM_SHUFFLE(0, 0, 2, 0)));
            return _mm_add_epi32(_mm_set1_epi32(col[k]), prod);
        };
        __m128i cr = ramp(0), cg = ramp(1), cb = ramp(2), ca = ramp(3);
        auto times4 = [&](int k) { return _mm_set1_epi32(int32_t(uint32_t(step[k]) * 4u)); };
        const __m128i sr = times4(0), sg = times4(1), sb = times4(2), sa = times4(3);
        const __m128i c255 = _mm_set1_epi32(255), c127 = _mm_set1_epi32(127), one = _mm_set1_epi32(1);
        const __m128i opaque = _mm_set1_epi32(int32_t(0xFF000000u));
        const __m128i zero = _mm_setzero_si128();
        // Every product below is at most 255 * 255 in a lane whose high half is zero, so the 16-bit
        // multiply is exact; t / 255 == (t + 1 + (t >> 8)) >> 8 for every t up to 255 * 255 + 127.
        auto div255 = [&](__m128i t) {
            return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(t, one), _mm_srli_epi32(t, 8)), 8);
        };
        for (; x + 4 <= n; x += 4) {
            uint32_t* p = row + x;
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i al = _mm_srai_epi32(ca, 16);
            const __m128i ia = _mm_sub_epi32(c255, al);
            const __m128i dr = _mm_and_si128(_mm_srli_epi32(d, 16), c255);
            const __m128i dg = _mm_and_si128(_mm_srli_epi32(d, 8), c255);
            const __m128i db = _mm_and_si128(d, c255);
            const __m128i r = div255(_mm_add_epi32(
                _mm_add_epi32(_mm_mullo_epi16(_mm_srai_epi32(cr, 16), al), _mm_mullo_epi16(dr, ia)), c127));
            const __m128i g = div255(_mm_add_epi32(
                _mm_add_epi32(_mm_mullo_epi16(_mm_srai_epi32(cg, 16), al), _mm_mullo_epi16(dg, ia)), c127));
            const __m128i b = div255(_mm_add_epi32(
                _mm_add_epi32(_mm_mullo_epi16(_mm_srai_epi32(cb, 16), al), _mm_mullo_epi16(db, ia)), c127));
            __m128i out = _mm_or_si128(_mm_or_si128(opaque, _mm_slli_epi32(r, 16)),
                                       _mm_or_si128(_mm_slli_epi32(g, 8), b));
            const __m128i keep = _mm_cmpeq_epi32(al, zero);
            out = _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, out));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
            cr = _mm_add_epi32(cr, sr);
            cg = _mm_add_epi32(cg, sg);
            cb = _mm_add_epi32(cb, sb);
            ca = _mm_add_epi32(ca, sa);
        }
        for (int k = 0; k < 4; ++k) col[k] = int32_t(uint32_t(col[k]) + uint32_t(step[k]) * uint32_t(x));
    }
#endif
    for (; x < n; ++x) {
        BlendPixel(row + x, col);
        col[0] += step[0];
        col[1] += step[1];
        col[2] += step[2];
        col[3] += step[3];
    }
}
} // namespace

SoftRasterizer::SoftRasterizer(uint32_t* pixels, int width, int height, int pitch, int clipX, int clipY, int clipW,
                               int clipH, glm::vec2 origin)
    : pixels_(pixels), pitchPixels_(pitch / 4), origin_(origin) {
    cx0_ = std::clamp(clipX, 0, width);
    cy0_ = std::clamp(clipY, 0, height);
    cx1_ = std::clamp(clipX + clipW, cx0_, width);
    cy1_ = std::clamp(clipY + clipH, cy0_, height);
}

void SoftRasterizer::SetSkip(int x0, int y0, int x1, int y1) {
    sx0_ = x0;
    sy0_ = y0;
    sx1_ = x1;
    sy1_ = y1;
}

void SoftRasterizer::Fill(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
    const Vertex2D* v[3] = {&a, &b, &c};
    if (v[1]->position.y < v[0]->position.y) std::swap(v[0], v[1]);
    if (v[2]->position.y < v[1]->position.y) std::swap(v[1], v[2]);
    if (v[1]->position.y < v[0]->position.y) std::swap(v[0], v[1]);
    const float x0 = v[0]->position.x + origin_.x, y0 = v[0]->position.y + origin_.y;
    const float x1 = v[1]->position.x + origin_.x, y1 = v[1]->position.y + origin_.y;
    const float x2 = v[2]->position.x + origin_.x, y2 = v[2]->position.y + origin_.y;
    const float denom = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    // A degenerate triangle (a line, a point, or corners at infinity or NaN) draws nothing.
    if (!(std::abs(denom) >= 1e-6f) || !std::isfinite(denom)) return;
    const int yStart = std::max(cy0_, Ceil(y0 - 0.5f));
    const int yEnd = std::min(cy1_, Ceil(y2 - 0.5f));
    if (yStart >= yEnd) return;

    const Color k0 = v[0]->color, k1 = v[1]->color, k2 = v[2]->color;
    const bool uniform = k0 == k1 && k1 == k2;
    const bool opaque = k0.a == 255 && k1.a == 255 && k2.a == 255;
    const int channels = opaque ? 3 : 4;
    // Colour planes: c(x, y) = c0 + ddx * (x - x0) + ddy * (y - y0); ddx is the per-pixel step.
    const float c0[4] = {float(k0.r), float(k0.g), float(k0.b), float(k0.a)};
    const float c1[4] = {float(k1.r), float(k1.g), float(k1.b), float(k1.a)};
    const float c2[4] = {float(k2.r), float(k2.g), float(k2.b), float(k2.a)};
    float ddx[4] = {0, 0, 0, 0}, rowBase[4] = {0, 0, 0, 0}, ddy[4] = {0, 0, 0, 0};
    int32_t step[4] = {0, 0, 0, 0};
    if (!uniform) {
        const float inv = 1.0f / denom;
        const float pyStart = float(yStart) + 0.5f;
        for (int k = 0; k < channels; ++k) {
            ddx[k] = ((c1[k] - c0[k]) * (y2 - y0) - (c2[k] - c0[k]) * (y1 - y0)) * inv;
            ddy[k] = ((c2[k] - c0[k]) * (x1 - x0) - (c1[k] - c0[k]) * (x2 - x0)) * inv;
            rowBase[k] = c0[k] - ddx[k] * x0 + ddy[k] * (pyStart - y0); // value at x = 0 on the first row
            // A sliver can ask for thousands of levels per pixel; no span needs more than 255.
            if (!std::isfinite(ddx[k]) || !std::isfinite(ddy[k]) || !std::isfinite(rowBase[k])) return;
            step[k] = int32_t(std::clamp(ddx[k], -255.0f, 255.0f) * 65536.0f);
        }
    }
    const uint32_t flat = 0xFF000000u | (uint32_t(k0.r) << 16) | (uint32_t(k0.g) << 8) | k0.b;

    // Edges stepped per row: the long edge v0-v2 and the short ones v0-v1, then v1-v2.
    const float dxLong = (x2 - x0) / (y2 - y0);
    const float dxTop = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0.0f;
    const float dxBottom = y2 > y1 ? (x2 - x1) / (y2 - y1) : 0.0f;
    // Rows whose centre lies above v1 use the top short edge, the others the bottom one.
    const int yMid = std::clamp(Ceil(y1 - 0.5f), yStart, yEnd);
    float py = float(yStart) + 0.5f;
    float xLong = x0 + (py - y0) * dxLong;
    float xShort = x0 + (py - y0) * dxTop;
    float dxShort = dxTop;
    for (int y = yStart; y < yEnd; ++y, py += 1.0f, xLong += dxLong, xShort += dxShort) {
        if (y == yMid) {
            xShort = x1 + (py - y1) * dxBottom;
            dxShort = dxBottom;
        }
        float xa = xLong, xb = xShort;
        if (xa > xb) std::swap(xa, xb);
        const int xs = std::max(cx0_, Ceil(xa - 0.5f));
        const int xe = std::min(cx1_, Ceil(xb - 0.5f));
        if (xs < xe) {
            uint32_t* row = pixels_ + size_t(y) * size_t(pitchPixels_);
            // A row through the skipped rectangle is filled in up to two pieces, each with the values the
            // whole span would have given it.
            int cutA = xe, cutB = xe;
            if (y >= sy0_ && y < sy1_ && sx0_ < xe && sx1_ > xs) {
                cutA = std::max(xs, sx0_);
                cutB = std::min(xe, sx1_);
            }
            if (uniform && opaque) {
                std::fill(row + xs, row + cutA, flat);
                std::fill(row + cutB, row + xe, flat);
            } else {
                // Start values kept half a level inside 0..255 so that the float error of a long span can
                // never wrap a channel.
                const float px = float(xs) + 0.5f;
                int32_t col[4] = {0, 0, 0, 0};
                for (int k = 0; k < channels; ++k) {
                    float start = uniform ? c0[k] : rowBase[k] + ddx[k] * px;
                    col[k] = int32_t(std::clamp(start, 0.5f, 254.5f) * 65536.0f);
                }
                auto piece = [&](int a, int b) {
                    if (a >= b) return;
                    int32_t c[4];
                    for (int k = 0; k < 4; ++k)
                        c[k] = int32_t(uint32_t(col[k]) + uint32_t(step[k]) * uint32_t(a - xs));
                    if (opaque) {
                        GradientSpan(row + a, b - a, c, step);
                    } else {
                        BlendSpan(row + a, b - a, c, step);
                    }
                };
                piece(xs, cutA);
                piece(cutB, xe);
            }
        }
        if (!uniform)
            for (int k = 0; k < channels; ++k) rowBase[k] += ddy[k];
    }
}

} // namespace engine
