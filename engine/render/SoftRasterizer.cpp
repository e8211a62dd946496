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

// Half the width of a rounded rectangle's row (half width hw, corner radius r) whose centre lies qy
// beyond the ends of the straight sides (qy = |py - cy| - (hh - r)); negative when the row misses it.
inline float HalfWidth(float hw, float r, float qy) {
    if (qy <= 0) return hw;
    if (qy > r) return -1;
    return hw - r + std::sqrt(r * r - qy * qy);
}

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

#if defined(__SSE2__)
// Four pixels d blended with the source channels r, g, b and alpha al (each 0..255 in its lane),
// every lane exactly as BlendPixel computes it.
inline __m128i BlendFour(__m128i d, __m128i r, __m128i g, __m128i b, __m128i al) {
    const __m128i c255 = _mm_set1_epi32(255), c127 = _mm_set1_epi32(127), one = _mm_set1_epi32(1);
    // Every product below is at most 255 * 255 in a lane whose high half is zero, so the 16-bit
    // multiply is exact; t / 255 == (t + 1 + (t >> 8)) >> 8 for every t up to 255 * 255 + 127.
    auto div255 = [&](__m128i t) {
        return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(t, one), _mm_srli_epi32(t, 8)), 8);
    };
    const __m128i ia = _mm_sub_epi32(c255, al);
    const __m128i dr = _mm_and_si128(_mm_srli_epi32(d, 16), c255);
    const __m128i dg = _mm_and_si128(_mm_srli_epi32(d, 8), c255);
    const __m128i db = _mm_and_si128(d, c255);
    const __m128i outR = div255(_mm_add_epi32(_mm_add_epi32(_mm_mullo_epi16(r, al), _mm_mullo_epi16(dr, ia)), c127));
    const __m128i outG = div255(_mm_add_epi32(_mm_add_epi32(_mm_mullo_epi16(g, al), _mm_mullo_epi16(dg, ia)), c127));
    const __m128i outB = div255(_mm_add_epi32(_mm_add_epi32(_mm_mullo_epi16(b, al), _mm_mullo_epi16(db, ia)), c127));
    const __m128i out = _mm_or_si128(_mm_or_si128(_mm_set1_epi32(int32_t(0xFF000000u)), _mm_slli_epi32(outR, 16)),
                                     _mm_or_si128(_mm_slli_epi32(outG, 8), outB));
    const __m128i keep = _mm_cmpeq_epi32(al, _mm_setzero_si128());
    return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, out));
}
#endif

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
        for (; x + 4 <= n; x += 4) {
            uint32_t* p = row + x;
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i out = BlendFour(d, _mm_srai_epi32(cr, 16), _mm_srai_epi32(cg, 16), _mm_srai_epi32(cb, 16),
                                          _mm_srai_epi32(ca, 16));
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
    skipShape_ = {};
}

void SoftRasterizer::SetSkip(const Rect& shape, float radius) {
    // A margin for pixel centres on the outline and for the rounding of the opaque shape's own edges
    // (a square-cornered one is filled by SDL, which truncates its float rectangle).
    const float m = 1.5f;
    const float x = shape.x + origin_.x, y = shape.y + origin_.y;
    const float r = std::isfinite(radius) ? std::clamp(radius, 0.0f, std::min(shape.w, shape.h) * 0.5f) : 0.0f;
    if (!(shape.w > 2 * m) || !(shape.h > 2 * m) || !std::isfinite(x + y + shape.w + shape.h)) {
        SetSkip(0, 0, 0, 0);
        return;
    }
    // Triangles: the larger bar of the cross that the rounded outline holds.
    const float rr = r < 0.5f ? 0.0f : r;
    const float wideArea = (shape.w - 2 * m) * (shape.h - 2 * (rr + m));
    const float tallArea = (shape.w - 2 * (rr + m)) * (shape.h - 2 * m);
    const float bx = wideArea >= tallArea ? m : rr + m, by = wideArea >= tallArea ? rr + m : m;
    SetSkip(int(std::ceil(x + bx)), int(std::ceil(y + by)), int(std::floor(x + shape.w - bx)),
            int(std::floor(y + shape.h - by)));
    // Rounded fills: the shape shrunk by the margin.
    skipShape_ = {x + shape.w * 0.5f, y + shape.h * 0.5f, shape.w * 0.5f - m, shape.h * 0.5f - m, std::max(0.0f, r - m)};
}

void SoftRasterizer::SkippedSpan(int y, int& a, int& b) const {
    a = b = 0;
    if (skipShape_.radius < 0) {
        if (y >= sy0_ && y < sy1_ && sx0_ < sx1_) {
            a = sx0_;
            b = sx1_;
        }
        return;
    }
    const Rounded& k = skipShape_;
    const float half = HalfWidth(k.hw, k.radius, std::abs(float(y) + 0.5f - k.cy) - (k.hh - k.radius));
    if (half <= 0) return;
    a = Ceil(k.cx - half - 0.5f);
    b = std::max(a, Ceil(k.cx + half - 0.5f));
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

void SoftRasterizer::FillRoundedRect(const Rect& rect, float radius, Color top, Color bottom, float feather) {
    const float hw = rect.w * 0.5f, hh = rect.h * 0.5f;
    if (!(hw > 0) || !(hh > 0) || !std::isfinite(rect.x + rect.y + rect.w + rect.h)) return;
    if (top.a == 0 && bottom.a == 0) return;
    const float cx = rect.x + origin_.x + hw, cy = rect.y + origin_.y + hh;
    const float r = std::isfinite(radius) ? std::clamp(radius, 0.0f, std::min(hw, hh)) : 0.0f;
    const float f = feather > 0 ? feather : 0.0f;
    const float ex = hw - r, ey = hh - r; // half lengths of the straight sides
    const bool uniform = top == bottom;
    const int yStart = std::max(cy0_, Ceil(cy - hh - f - 0.5f));
    const int yEnd = std::min(cy1_, Ceil(cy + hh + f - 0.5f));
    for (int y = yStart; y < yEnd; ++y) {
        const float py = float(y) + 0.5f;
        const float qy = std::abs(py - cy) - ey; // > 0 in the rows of the corners
        // What the fading edge reaches: the outline grown by the feather.
        const float outer = HalfWidth(hw + f, r + f, qy);
        if (outer < 0) continue;
        // The middle of the row is wholly inside, or (in the fading rows above and below) has one coverage.
        float inner = HalfWidth(hw, r, qy), middle = 1;
        if (inner < 0) {
            inner = ex;
            middle = 1 - (qy - r) / f;
        }
        const Color c = uniform ? top : top.Lerp(bottom, (py - (cy - hh)) / rect.h);
        const uint32_t alpha = uint32_t(float(c.a) * middle + 0.5f);
        if (alpha == 0) continue;
        uint32_t* row = pixels_ + size_t(y) * size_t(pitchPixels_);
        int ka, kb;
        SkippedSpan(y, ka, kb);
        const int ms = Ceil(cx - inner - 0.5f), me = std::max(ms, Ceil(cx + inner - 0.5f));
        const uint32_t packed = 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        auto piece = [&](int a, int b) {
            a = std::max(a, cx0_);
            b = std::min(b, cx1_);
            if (a >= b) return;
            if (alpha == 255) {
                std::fill(row + a, row + b, packed);
                return;
            }
            int32_t col[4] = {int32_t(c.r) << 16, int32_t(c.g) << 16, int32_t(c.b) << 16, int32_t(alpha) << 16};
            const int32_t still[4] = {0, 0, 0, 0};
            BlendSpan(row + a, b - a, col, still);
        };
        // The middle in up to two pieces around the skipped part.
        if (ka < kb && ka < me && kb > ms) {
            piece(ms, ka);
            piece(kb, me);
        } else {
            piece(ms, me);
        }
        if (f <= 0) continue;
        // The fading ends, one pixel at a time by the distance of its centre from the outline: straight
        // beside the sides and above or below the middle, round (a square root) only beside a corner.
        // Alpha is c.a * (1 - d / f) for the distance d = beyond - r, held to 0..c.a.
        const float alphaScale = float(c.a) / f, reach = f + r, qyOut = std::max(qy, 0.0f);
        auto pixels = [&](int a, int b) {
            a = std::max(a, cx0_);
            b = std::min(b, cx1_);
            int x = a;
#if defined(__SSE2__)
            if (b - a >= 4) {
                const __m128 vcx = _mm_set1_ps(cx), vex = _mm_set1_ps(ex), vqy = _mm_set1_ps(qy), zero = _mm_setzero_ps();
                const __m128 vqy2 = _mm_set1_ps(qyOut * qyOut), vreach = _mm_set1_ps(reach);
                const __m128 vscale = _mm_set1_ps(alphaScale), vca = _mm_set1_ps(float(c.a)), half = _mm_set1_ps(0.5f);
                const __m128 noSign = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
                const __m128i vr = _mm_set1_epi32(c.r), vg = _mm_set1_epi32(c.g), vb = _mm_set1_epi32(c.b);
                __m128 px = _mm_add_ps(_mm_set1_ps(float(x) + 0.5f), _mm_set_ps(3, 2, 1, 0));
                for (; x + 4 <= b; x += 4, px = _mm_add_ps(px, _mm_set1_ps(4))) {
                    const __m128 qx = _mm_sub_ps(_mm_and_ps(_mm_sub_ps(px, vcx), noSign), vex);
                    const __m128 qxOut = _mm_max_ps(qx, zero);
                    const __m128 beyond = _mm_add_ps(_mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(qxOut, qxOut), vqy2)),
                                                     _mm_min_ps(_mm_max_ps(qx, vqy), zero));
                    const __m128 a8 = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_sub_ps(vreach, beyond), vscale), zero), vca);
                    uint32_t* p = row + x;
                    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                                     BlendFour(d, vr, vg, vb, _mm_cvttps_epi32(_mm_add_ps(a8, half))));
                }
            }
#endif
            int32_t col[4] = {int32_t(c.r) << 16, int32_t(c.g) << 16, int32_t(c.b) << 16, 0};
            for (; x < b; ++x) {
                const float qx = std::abs(float(x) + 0.5f - cx) - ex;
                const float qxOut = std::max(qx, 0.0f);
                const float beyond = std::sqrt(qxOut * qxOut + qyOut * qyOut) + std::min(std::max(qx, qy), 0.0f);
                const float a8 = std::min(std::max((reach - beyond) * alphaScale, 0.0f), float(c.a));
                col[3] = int32_t(a8 + 0.5f) << 16;
                BlendPixel(row + x, col);
            }
        };
        auto edge = [&](int a, int b) {
            if (ka < kb && ka < b && kb > a) {
                pixels(a, ka);
                pixels(kb, b);
            } else {
                pixels(a, b);
            }
        };
        edge(Ceil(cx - outer - 0.5f), ms);
        edge(me, Ceil(cx + outer - 0.5f));
    }
}

} // namespace engine
