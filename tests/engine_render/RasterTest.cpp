#include "engine/render/SoftRasterizer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {
struct Buffer {
    int w = 64, h = 64;
    std::vector<uint32_t> px = std::vector<uint32_t>(size_t(64 * 64), 0xFF000000u);
    SoftRasterizer Raster() { return SoftRasterizer(px.data(), w, h, w * 4, 0, 0, w, h); }
    uint32_t At(int x, int y) const { return px[size_t(y * w + x)]; }
};
} // namespace

TEST(SoftRasterizer, SharedEdgesAreFilledExactlyOnce) {
    // Half-transparent triangles that tile shapes: a pixel filled twice would be brighter, a gap black.
    const Color c(255, 255, 255, 128);
    struct Case {
        const char* name;
        std::vector<glm::vec2> pts; // a fan around pts[0]
    };
    const Case cases[] = {
        {"square split on its diagonal", {{8, 8}, {56, 8}, {56, 56}, {8, 56}}},
        {"fan with fractional corners", {{32.3f, 31.7f}, {5.2f, 4.9f}, {58.7f, 6.1f}, {60.2f, 58.4f}, {3.3f, 59.9f}}},
    };
    for (const Case& k : cases) {
        Buffer b;
        SoftRasterizer r = b.Raster();
        size_t n = k.pts.size();
        if (n == 4) {
            r.Fill({k.pts[0], c}, {k.pts[1], c}, {k.pts[2], c});
            r.Fill({k.pts[0], c}, {k.pts[2], c}, {k.pts[3], c});
        } else {
            for (size_t i = 1; i < n; ++i) r.Fill({k.pts[0], c}, {k.pts[i], c}, {k.pts[i == n - 1 ? 1 : i + 1], c});
        }
        const uint32_t once = b.At(32, 32);
        EXPECT_NE(once, 0xFF000000u) << k.name;
        int twice = 0, gaps = 0;
        for (int y = 12; y < 52; ++y)
            for (int x = 12; x < 52; ++x) {
                if (b.At(x, y) == 0xFF000000u) ++gaps;
                else if (b.At(x, y) != once) ++twice;
            }
        EXPECT_EQ(gaps, 0) << k.name;
        EXPECT_EQ(twice, 0) << k.name;
    }
}

TEST(SoftRasterizer, ClipAndGouraudEnds) {
    Buffer b;
    SoftRasterizer r(b.px.data(), b.w, b.h, b.w * 4, 16, 16, 32, 32);
    // A big triangle, red on the left to blue on the right, reaching far outside the clip.
    Vertex2D v0{{-100, -100}, Color(255, 0, 0)}, v1{{200, -100}, Color(0, 0, 255)}, v2{{-100, 300}, Color(255, 0, 0)};
    r.Fill(v0, v1, v2);
    EXPECT_EQ(b.At(15, 20), 0xFF000000u);
    EXPECT_EQ(b.At(48, 20), 0xFF000000u);
    EXPECT_EQ(b.At(20, 15), 0xFF000000u);
    uint32_t left = b.At(16, 20), right = b.At(47, 20);
    EXPECT_GT((left >> 16) & 0xFF, (right >> 16) & 0xFF); // more red on the left
    EXPECT_LT(left & 0xFF, right & 0xFF);                 // more blue on the right
}
