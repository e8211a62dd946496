// The fast fill paths give exactly the pixels of the plain per-pixel blend, and skipped areas are only
// ever ones that an opaque shape paints over.
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftRasterizer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace engine;

namespace {
constexpr int kW = 96, kH = 80;

std::vector<uint32_t> Noise(unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> px(size_t(kW * kH));
    for (auto& p : px) p = 0xFF000000u | (rng() & 0xFFFFFFu);
    return px;
}

SoftRasterizer On(std::vector<uint32_t>& px) { return SoftRasterizer(px.data(), kW, kH, kW * 4, 2, 3, kW - 5, kH - 6); }

uint32_t Blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (!a) return dst;
    auto ch = [&](uint32_t s, int shift) { return (s * a + ((dst >> shift) & 0xFF) * (255 - a) + 127) / 255; };
    return 0xFF000000u | (ch(r, 16) << 16) | (ch(g, 8) << 8) | ch(b, 0);
}

Vertex2D V(float x, float y, Color c) { return {{x, y}, c}; }
} // namespace

TEST(SoftRasterizerFill, TranslucentSpansBlendEachPixelExactly) {
    // The colour and alpha a pixel gets come from the same plane equations as the opaque fill's, so the
    // opaque drawings of the triangle's colours and of its alphas give the per-pixel source values.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> X(-20.0f, kW + 20.0f), Y(-20.0f, kH + 20.0f);
    auto byte = [&] { return uint8_t(rng() & 0xFF); };
    for (int t = 0; t < 300; ++t) {
        Color c[3];
        for (auto& k : c) k = Color(byte(), byte(), byte(), byte());
        if (t % 4 == 0) c[1].a = c[2].a = 0; // fades out, pixels of alpha 0 stay as they were
        if (t % 5 == 0) c[1] = c[2] = c[0];  // one colour (255 is drawn as 254 in that path)
        float x0 = X(rng), y0 = Y(rng);
        // Thin slivers too, so that spans of every length and every start within four pixels occur.
        float s = t % 3 == 0 ? 0.1f : 1.0f;
        Vertex2D a = V(x0, y0, c[0]), b = V(x0 + (X(rng) - x0) * s, Y(rng), c[1]), d = V(X(rng), Y(rng), c[2]);

        auto blended = Noise(unsigned(t));
        const auto under = blended;
        On(blended).Fill(a, b, d);

        std::vector<uint32_t> cover(size_t(kW * kH), 0), colour(size_t(kW * kH), 0), alpha(size_t(kW * kH), 0);
        On(cover).Fill(V(a.position.x, a.position.y, Color::White()), V(b.position.x, b.position.y, Color::White()),
                       V(d.position.x, d.position.y, Color::White()));
        auto opaque = [](Vertex2D v) { return V(v.position.x, v.position.y, Color(v.color.r, v.color.g, v.color.b)); };
        auto alphaAsRed = [](Vertex2D v) { return V(v.position.x, v.position.y, Color(v.color.a, 0, 0)); };
        On(colour).Fill(opaque(a), opaque(b), opaque(d));
        On(alpha).Fill(alphaAsRed(a), alphaAsRed(b), alphaAsRed(d));
        const bool uniform = c[0] == c[1] && c[1] == c[2];

        int wrong = 0;
        for (size_t i = 0; i < blended.size(); ++i) {
            uint32_t want = under[i];
            if (cover[i]) {
                uint32_t r = (colour[i] >> 16) & 0xFF, g = (colour[i] >> 8) & 0xFF, bl = colour[i] & 0xFF;
                uint32_t al = (alpha[i] >> 16) & 0xFF;
                if (uniform) {
                    r = std::min(uint32_t(c[0].r), 254u);
                    g = std::min(uint32_t(c[0].g), 254u);
                    bl = std::min(uint32_t(c[0].b), 254u);
                    al = std::min(uint32_t(c[0].a), 254u);
                }
                want = c[0].a == 255 && c[1].a == 255 && c[2].a == 255 ? colour[i] : Blend(under[i], r, g, bl, al);
            }
            if (blended[i] != want) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "triangle " << t;
    }
}

TEST(SoftRasterizerFill, SkippedRectangleIsLeftAloneAndEverythingElseIsUnchanged) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> X(-20.0f, kW + 20.0f), Y(-20.0f, kH + 20.0f);
    auto byte = [&] { return uint8_t(rng() & 0xFF); };
    const auto under = Noise(99);
    auto plain = under, skipping = under;
    SoftRasterizer a = On(plain), b = On(skipping);
    const int x0 = 17, y0 = 21, x1 = 61, y1 = 58;
    b.SetSkip(x0, y0, x1, y1);
    for (int t = 0; t < 400; ++t) {
        Vertex2D v[3];
        const Color one(byte(), byte(), byte(), t % 2 ? 255 : byte());
        for (auto& k : v) k = V(X(rng), Y(rng), t % 3 == 0 ? one : Color(byte(), byte(), byte(), t % 2 ? 255 : byte()));
        a.Fill(v[0], v[1], v[2]);
        b.Fill(v[0], v[1], v[2]);
    }
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const size_t i = size_t(y * kW + x);
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (skipping[i] != (inside ? under[i] : plain[i])) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(SoftRasterizerFill, PanelLayersCoveredByOpaqueOnesLookTheSame) {
    const Color ground(255, 0, 255);
    struct Case {
        const char* name;
        Rect r;
        PanelStyle s;
    };
    PanelStyle card;
    card.fill = Color(250, 240, 220);
    card.radius = 14;
    card.border = Color(200, 170, 120);
    card.borderWidth = 3;
    card.shadow = Color(0, 0, 0, 90);
    PanelStyle gradient = card;
    gradient.fillBottom = Color(230, 200, 160);
    PanelStyle squareTall = card;
    squareTall.radius = 0;
    squareTall.borderWidth = 0;
    PanelStyle seeThrough = card;
    seeThrough.fill = Color(250, 240, 220, 120);
    const Case cases[] = {{"card", {6.3f, 5.6f, 80.2f, 60.7f}, card},
                          {"gradient", {10, 8, 40, 64}, gradient},
                          {"square and tall", {20.5f, 4.5f, 30, 70}, squareTall},
                          {"translucent fill", {6, 6, 84, 62}, seeThrough}};
    for (const Case& k : cases) {
        auto r = SdlRenderer::CreateOffscreen({kW, kH});
        r->BeginFrame(ground);
        r->DrawPanel(k.r, k.s);
        Image img;
        ASSERT_TRUE(r->ReadPixels(img));
        r->EndFrame();
        // Inside the rounded outline every pixel is painted; none shows the ground through a skipped hole.
        const float rad = std::min(k.s.radius, std::min(k.r.w, k.r.h) * 0.5f);
        int holes = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                glm::vec2 q = glm::clamp(p, glm::vec2(k.r.x + rad, k.r.y + rad),
                                         glm::vec2(k.r.x + k.r.w - rad, k.r.y + k.r.h - rad));
                if (glm::length(p - q) > rad - 1.0f) continue;
                Color c = img.At(x, y);
                if (c.r == ground.r && c.g == ground.g && c.b == ground.b) ++holes;
            }
        EXPECT_EQ(holes, 0) << k.name;

        if (k.s.shadow.a > 0) {
            // Without a shadow the panel is exactly its border and fill drawn one over the other.
            PanelStyle noShadow = k.s;
            noShadow.shadow = Color::Clear();
            auto p = SdlRenderer::CreateOffscreen({kW, kH}), q = SdlRenderer::CreateOffscreen({kW, kH});
            p->BeginFrame(ground);
            p->DrawPanel(k.r, noShadow);
            q->BeginFrame(ground);
            if (k.s.borderWidth > 0) q->FillRoundedRect(k.r, k.s.radius, k.s.border);
            const float bw = k.s.borderWidth;
            const Rect inner{k.r.x + bw, k.r.y + bw, k.r.w - 2 * bw, k.r.h - 2 * bw};
            if (k.s.fillBottom.a == 0) q->FillRoundedRect(inner, std::max(0.0f, k.s.radius - bw), k.s.fill);
            Image a, b;
            ASSERT_TRUE(p->ReadPixels(a));
            ASSERT_TRUE(q->ReadPixels(b));
            p->EndFrame();
            q->EndFrame();
            if (k.s.fillBottom.a == 0) {
                EXPECT_TRUE(a.rgba == b.rgba) << k.name;
            }
        }
    }
    // A translucent fill lets the border and the shadow under it show: they were not skipped.
    auto r = SdlRenderer::CreateOffscreen({kW, kH});
    r->BeginFrame(ground);
    PanelStyle plain = seeThrough;
    plain.shadow = Color::Clear();
    plain.border = Color::Clear();
    r->DrawPanel({6, 6, 84, 62}, plain);
    Image without;
    ASSERT_TRUE(r->ReadPixels(without));
    r->EndFrame();
    r->BeginFrame(ground);
    r->DrawPanel({6, 6, 84, 62}, seeThrough);
    Image with;
    ASSERT_TRUE(r->ReadPixels(with));
    r->EndFrame();
    EXPECT_NE(with.At(48, 40).r, without.At(48, 40).r);
}
