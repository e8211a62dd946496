// The rasterizer against a plain per-pixel version of the same rules (one pixel at a time, no skipped
// areas): the fast span paths must give the very same pixels for every kind of triangle.
#include "engine/render/SoftRasterizer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace engine;

namespace {
inline int Ceil(float x) { return 8192 - int(8192.0f - x); }

struct Reference {
    uint32_t* pixels_;
    int pitchPixels_;
    glm::vec2 origin_;
    int cx0_, cy0_, cx1_, cy1_;
    void Fill(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
        const Vertex2D* v[3] = {&a, &b, &c};
        if (v[1]->position.y < v[0]->position.y) std::swap(v[0], v[1]);
        if (v[2]->position.y < v[1]->position.y) std::swap(v[1], v[2]);
        if (v[1]->position.y < v[0]->position.y) std::swap(v[0], v[1]);
        const float x0 = v[0]->position.x + origin_.x, y0 = v[0]->position.y + origin_.y;
        const float x1 = v[1]->position.x + origin_.x, y1 = v[1]->position.y + origin_.y;
        const float x2 = v[2]->position.x + origin_.x, y2 = v[2]->position.y + origin_.y;
        const float denom = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
        if (std::abs(denom) < 1e-6f) return;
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
                step[k] = int32_t(ddx[k] * 65536.0f);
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
                if (uniform && opaque) {
                    std::fill(row + xs, row + xe, flat);
                } else {
                    // Start values kept half a level inside 0..255 so that the float error of a long span can
                    // never wrap a channel.
                    const float px = float(xs) + 0.5f;
                    int32_t col[4] = {0, 0, 0, 0};
                    for (int k = 0; k < channels; ++k) {
                        float start = uniform ? c0[k] : rowBase[k] + ddx[k] * px;
                        col[k] = int32_t(std::clamp(start, 0.5f, 254.5f) * 65536.0f);
                    }
                    if (opaque) {
                        int32_t r = col[0], g = col[1], bl = col[2];
                        for (int x = xs; x < xe; ++x) {
                            row[x] = 0xFF000000u | (uint32_t(r >> 16) << 16) | (uint32_t(g >> 16) << 8) |
                                     uint32_t(bl >> 16);
                            r += step[0];
                            g += step[1];
                            bl += step[2];
                        }
                    } else {
                        for (int x = xs; x < xe; ++x) {
                            uint32_t al = uint32_t(col[3] >> 16);
                            if (al) {
                                uint32_t r = uint32_t(col[0] >> 16), g = uint32_t(col[1] >> 16),
                                         bl = uint32_t(col[2] >> 16);
                                uint32_t d = row[x];
                                uint32_t ia = 255 - al;
                                uint32_t dr = (r * al + ((d >> 16) & 0xFF) * ia + 127) / 255;
                                uint32_t dg = (g * al + ((d >> 8) & 0xFF) * ia + 127) / 255;
                                uint32_t db = (bl * al + (d & 0xFF) * ia + 127) / 255;
                                row[x] = 0xFF000000u | (dr << 16) | (dg << 8) | db;
                            }
                            col[0] += step[0];
                            col[1] += step[1];
                            col[2] += step[2];
                            col[3] += step[3];
                        }
                    }
                }
            }
            if (!uniform)
                for (int k = 0; k < channels; ++k) rowBase[k] += ddy[k];
        }
    }
};
} // namespace

TEST(SoftRasterizerReference, EveryKindOfTriangleGivesThePlainFillsPixels) {
    const int w = 200, h = 160;
    std::mt19937 rng(17);
    std::vector<uint32_t> a(size_t(w * h)), b;
    for (auto& p : a) p = 0xFF000000u | (rng() & 0xFFFFFFu);
    b = a;
    const glm::vec2 origin{0.25f, -0.5f};
    SoftRasterizer fast(a.data(), w, h, w * 4, 3, 5, w - 10, h - 20, origin);
    Reference plain{b.data(), w, origin, 3, 5, w - 7, h - 15};
    std::uniform_real_distribution<float> X(-60.0f, w + 60.0f), Y(-60.0f, h + 60.0f);
    auto byte = [&] { return uint8_t(rng() & 0xFF); };
    for (int i = 0; i < 6000; ++i) {
        Vertex2D v[3];
        const Color one(byte(), byte(), byte(), i % 7 == 0 ? 0 : byte());
        for (auto& x : v) {
            x.position = {X(rng), Y(rng)};
            switch (i % 4) {
            case 0: x.color = one; break;                                   // one translucent colour
            case 1: x.color = Color(one.r, one.g, one.b); break;            // one opaque colour
            case 2: x.color = Color(byte(), byte(), byte()); break;         // opaque gradient
            default: x.color = Color(byte(), byte(), byte(), byte()); break; // translucent gradient
            }
        }
        if (i % 3 == 0) { // small ones too: short spans
            v[1].position = v[0].position + glm::vec2(X(rng), Y(rng)) * 0.05f;
            v[2].position = v[0].position + glm::vec2(X(rng), Y(rng)) * 0.05f;
        }
        fast.Fill(v[0], v[1], v[2]);
        plain.Fill(v[0], v[1], v[2]);
    }
    size_t differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
    EXPECT_EQ(differ, 0u);
}
