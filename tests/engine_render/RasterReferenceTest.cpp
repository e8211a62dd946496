// The rasterizer against a per-pixel reference that shares none of its set-up: each pixel centre is
// tested against the three edges and coloured by its barycentric weights, one triangle at a time.
#include "engine/render/SoftRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <vector>

using namespace engine;

namespace {

struct Clip {
    int x0, y0, x1, y1; // half-open
};

// Centres closer than this to an edge may fall either way: the rasterizer steps its edges in floats.
constexpr double kEdgeBand = 0.01;

// What one triangle may leave in a pixel: the background alone, or the background under the colour
// that the barycentric weights give at the pixel centre (either one when the centre lies on an edge).
struct Expected {
    bool mayBeBackground = true;
    bool mayBeCovered = false;
    double r = 0, g = 0, b = 0, a = 0; // colour at the centre, 0..255
};

// One triangle in buffer pixels: its edges and its bounding box, worked out once.
class Reference {
public:
    Reference(const Vertex2D v[3], glm::vec2 origin) {
        for (int i = 0; i < 3; ++i) {
            x_[i] = double(v[i].position.x) + origin.x;
            y_[i] = double(v[i].position.y) + origin.y;
            colour_[i] = v[i].color;
        }
        area_ = (x_[1] - x_[0]) * (y_[2] - y_[0]) - (x_[2] - x_[0]) * (y_[1] - y_[0]);
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            length_[i] = std::hypot(x_[k] - x_[j], y_[k] - y_[j]);
        }
        x0_ = std::floor(std::min({x_[0], x_[1], x_[2]})) - 1;
        x1_ = std::ceil(std::max({x_[0], x_[1], x_[2]})) + 1;
        y0_ = std::floor(std::min({y_[0], y_[1], y_[2]})) - 1;
        y1_ = std::ceil(std::max({y_[0], y_[1], y_[2]})) + 1;
    }

    Expected AtPixel(int x, int y) const {
        Expected e;
        if (area_ == 0 || x < x0_ || x > x1_ || y < y0_ || y > y1_) return e;
        const double px = x + 0.5, py = y + 0.5;
        const double side = area_ > 0 ? 1.0 : -1.0;
        double weight[3];
        bool inside = true, outside = false;
        for (int i = 0; i < 3; ++i) {
            // The edge opposite vertex i, from j to k; its signed distance from the centre, inside positive.
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            const double cross = (x_[k] - x_[j]) * (py - y_[j]) - (y_[k] - y_[j]) * (px - x_[j]);
            const double distance = side * cross / length_[i];
            weight[i] = cross / area_;
            if (distance <= kEdgeBand) inside = false;
            if (distance < -kEdgeBand) outside = true;
        }
        if (outside) return e;
        e.mayBeCovered = true;
        e.mayBeBackground = !inside;
        for (int i = 0; i < 3; ++i) {
            const double w = std::clamp(weight[i], 0.0, 1.0);
            e.r += w * colour_[i].r;
            e.g += w * colour_[i].g;
            e.b += w * colour_[i].b;
            e.a += w * colour_[i].a;
        }
        return e;
    }

private:
    double x_[3], y_[3], length_[3], area_;
    Color colour_[3];
    double x0_, x1_, y0_, y1_;
};

int Channel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

// Source over destination, the colour as exact values; the rasterizer works in 8-bit steps, so a
// channel may differ by the truncation of the colour and of the alpha.
bool CoveredMatches(uint32_t got, uint32_t background, const Expected& e) {
    const double a = std::clamp(e.a, 0.0, 255.0) / 255.0;
    const double src[3] = {e.r, e.g, e.b};
    const int shifts[3] = {16, 8, 0};
    for (int k = 0; k < 3; ++k) {
        const double want = src[k] * a + Channel(background, shifts[k]) * (1.0 - a);
        if (std::abs(Channel(got, shifts[k]) - want) > 2.0) return false;
    }
    return (got >> 24) == 0xFF;
}

} // namespace

TEST(SoftRasterizerReference, EveryKindOfTriangleGivesThePlainFillsPixels) {
    const int w = 96, h = 80;
    const Clip clip{3, 5, w - 7, h - 15};
    const glm::vec2 origin{0.25f, -0.5f};
    std::mt19937 rng(17);
    std::vector<uint32_t> background(size_t(w * h)), pixels;
    for (auto& p : background) p = 0xFF000000u | (rng() & 0xFFFFFFu);
    std::uniform_real_distribution<float> X(-40.0f, w + 40.0f), Y(-40.0f, h + 40.0f);
    auto byte = [&] { return uint8_t(rng() & 0xFF); };
    int failures = 0;
    for (int i = 0; i < 2500 && failures < 5; ++i) {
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
        pixels = background;
        SoftRasterizer(pixels.data(), w, h, w * 4, clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0, origin)
            .Fill(v[0], v[1], v[2]);
        const Reference reference(v, origin);
        for (int y = 0; y < h && failures < 5; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t at = size_t(y) * size_t(w) + size_t(x);
                const uint32_t got = pixels[at], was = background[at];
                const bool inClip = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                const Expected e = inClip ? reference.AtPixel(x, y) : Expected{};
                const bool ok = (e.mayBeBackground && got == was) || (e.mayBeCovered && CoveredMatches(got, was, e));
                if (ok) continue;
                std::ostringstream what;
                what << "triangle " << i << " (" << v[0].position.x << "," << v[0].position.y << ") ("
                     << v[1].position.x << "," << v[1].position.y << ") (" << v[2].position.x << ","
                     << v[2].position.y << "), pixel " << x << "," << y << ": got " << std::hex << got << " over "
                     << was << std::dec << (e.mayBeCovered ? ", expected the triangle's colour "
                                                           : ", expected it untouched ")
                     << "(" << e.r << "," << e.g << "," << e.b << "," << e.a << ")";
                ADD_FAILURE() << what.str();
                if (++failures >= 5) break;
            }
    }
}
