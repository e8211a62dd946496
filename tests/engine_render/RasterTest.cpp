#include "engine/render/SoftRasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

// Regression: a sliver of a few thousandths of a pixel asked for a colour step of -1.3e10 per pixel, which
// no int holds (float-cast-overflow). Slivers are drawn with bounded steps; degenerate triangles and
// corners at infinity or NaN draw nothing; corners far off the target are clipped without overflow.
TEST(SoftRasterizer, SliversDegenerateAndFarTrianglesStayDefined) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vertex2D a, b, c;
        bool drawsNothing;
    };
    const Case cases[] = {
        {"gradient sliver", {{10, 10}, Color(0, 0, 0)}, {{10.001f, 30}, Color(255, 255, 255)}, {{10.0005f, 50}, Color(0, 0, 0)}, false},
        {"translucent sliver", {{10, 10}, Color(0, 0, 0, 10)}, {{10.001f, 30}, Color(255, 0, 0, 250)}, {{10.0005f, 50}, Color(0, 9, 0, 10)}, false},
        {"collinear", {{5, 5}, Color(255, 0, 0)}, {{20, 20}, Color(0, 255, 0)}, {{40, 40}, Color(0, 0, 255)}, true},
        {"a point", {{7, 7}, Color(255, 0, 0)}, {{7, 7}, Color(0, 255, 0)}, {{7, 7}, Color(0, 0, 255)}, true},
        {"NaN corner", {{nan, 5}, Color(255, 0, 0)}, {{20, 60}, Color(0, 255, 0)}, {{60, 5}, Color(0, 0, 255)}, true},
        {"infinite corner", {{-inf, 5}, Color(255, 0, 0)}, {{20, 60}, Color(0, 255, 0)}, {{60, 5}, Color(0, 0, 255)}, true},
        {"far corners", {{-1e12f, -1e12f}, Color(255, 0, 0)}, {{1e12f, -1e12f}, Color(0, 255, 0)}, {{0, 1e12f}, Color(0, 0, 255)}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Buffer b;
        SoftRasterizer r = b.Raster();
        r.Fill(k.a, k.b, k.c);
        int drawn = 0;
        for (uint32_t p : b.px) {
            if (p != 0xFF000000u) ++drawn;
        }
        if (k.drawsNothing) {
            EXPECT_EQ(drawn, 0);
        }
        for (uint32_t p : b.px) {
            ASSERT_EQ(p >> 24, 0xFFu); // every pixel still opaque: no channel wrapped
        }
    }
}
