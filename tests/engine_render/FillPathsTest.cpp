// The fast fill paths give exactly the pixels of the plain per-pixel blend, and skipped areas are only
// ever ones that an opaque shape paints over.
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftRasterizer.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

using namespace engine;

namespace {
// Checks the rasterizer's fills by drawing the same shape in two ways on small 32-bit buffers and
// comparing the pixels. The reference is a plain blend, a run without a skipped area or a shape
// built from triangles. Buffers start as seeded noise and a copy is kept, so a pixel that was
// wrongly touched or left out shows up. The panel test does the same through SdlRenderer, on a
// plain ground colour.
constexpr int kW = 96, kH = 80;

// The same seed gives the same pixels, so a test can rebuild or copy its starting state. The top
// byte is set to 0xFF, which makes each pixel opaque.
std::vector<uint32_t> Noise(unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> px(size_t(kW * kH));
    for (auto& p : px) p = 0xFF000000u | (rng() & 0xFFFFFFu);
    return px;
}

// Draws straight into px, so the vector must outlive the rasterizer and must not be resized
// meanwhile. The clip is smaller than the buffer, which leaves a margin where stray writes can be
// seen.
SoftRasterizer On(std::vector<uint32_t>& px) { return SoftRasterizer(px.data(), kW, kH, kW * 4, 2, 3, kW - 5, kH - 6); }

// The reference blend. Adding 127 before dividing rounds to the nearest value: source 200 at alpha
// 128 over 100 gives (25600 + 12700 + 127) / 255 = 150. Alpha 0 returns the old pixel as it is.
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
    // Corners may lie up to 20 pixels off the canvas, so triangles also run across the clip edges.
    std::uniform_real_distribution<float> X(-20.0f, kW + 20.0f), Y(-20.0f, kH + 20.0f);
    auto byte = [&] { return uint8_t(rng() & 0xFF); };
    for (int t = 0; t < 300; ++t) {
        Color c[3];
        for (auto& k : c) k = Color(byte(), byte(), byte(), byte());
        if (t % 4 == 0) c[1].a = c[2].a = 0; // fades out, pixels of alpha 0 stay as they were
        // Must come after the fade above: when t is a multiple of 20 both apply, and this one
        // replaces the zero alphas with the first corner's colour.
        if (t % 5 == 0) c[1] = c[2] = c[0];  // one colour (255 is drawn as 254 in that path)
        float x0 = X(rng), y0 = Y(rng);
        // Thin slivers too, so that spans of every length and every start within four pixels occur.
        float s = t % 3 == 0 ? 0.1f : 1.0f;
        // In sliver rounds the second corner's x is pulled to a tenth of its distance from the
        // first: x0 = 10 and a drawn 60 give 15.
        Vertex2D a = V(x0, y0, c[0]), b = V(x0 + (X(rng) - x0) * s, Y(rng), c[1]), d = V(X(rng), Y(rng), c[2]);

        auto blended = Noise(unsigned(t));
        const auto under = blended;
        On(blended).Fill(a, b, d);

        // Zeroed buffers make coverage readable: a pixel that the opaque white triangle reached is
        // no longer 0. The positions are the same in all four drawings, so they cover the same
        // pixels.
        std::vector<uint32_t> cover(size_t(kW * kH), 0), colour(size_t(kW * kH), 0), alpha(size_t(kW * kH), 0);
        On(cover).Fill(V(a.position.x, a.position.y, Color::White()), V(b.position.x, b.position.y, Color::White()),
                       V(d.position.x, d.position.y, Color::White()));
        auto opaque = [](Vertex2D v) { return V(v.position.x, v.position.y, Color(v.color.r, v.color.g, v.color.b)); };
        // An opaque fill writes interpolated red without blending it, so putting alpha in the red
        // channel lets the test read back each pixel's alpha.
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
                    // The one-colour path caps channels at 254, so the expected source comes from
                    // the corner colour and not from the opaque drawing: 255 becomes 254, while
                    // 200 stays 200.
                    r = std::min(uint32_t(c[0].r), 254u);
                    g = std::min(uint32_t(c[0].g), 254u);
                    bl = std::min(uint32_t(c[0].b), 254u);
                    al = std::min(uint32_t(c[0].a), 254u);
                }
                // Only a triangle with three opaque corners is expected to overwrite. With one
                // translucent corner, even its nearly opaque pixels go through the blend.
                want = c[0].a == 255 && c[1].a == 255 && c[2].a == 255 ? colour[i] : Blend(under[i], r, g, bl, al);
            }
            // Runs over the whole buffer, so pixels outside the triangle or the clip must still
            // hold the noise.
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
    // Half-open bounds: columns 17 to 60 and rows 21 to 57 are skipped. The rectangle lies well
    // inside the clip, so triangles can cross it from each side.
    const int x0 = 17, y0 = 21, x1 = 61, y1 = 58;
    b.SetSkip(x0, y0, x1, y1);
    for (int t = 0; t < 400; ++t) {
        Vertex2D v[3];
        const Color one(byte(), byte(), byte(), t % 2 ? 255 : byte());
        // The tests on t % 2 and t % 3 are independent, so six rounds in a row cover opaque and
        // translucent triangles, each with one colour and with three.
        for (auto& k : v) k = V(X(rng), Y(rng), t % 3 == 0 ? one : Color(byte(), byte(), byte(), t % 2 ? 255 : byte()));
        a.Fill(v[0], v[1], v[2]);
        b.Fill(v[0], v[1], v[2]);
    }
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const size_t i = size_t(y * kW + x);
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            // Inside, the starting noise must have survived all 400 triangles. Outside, the buffer
            // must equal the one drawn without a skip, where a single wrong blend could carry on
            // into later layers.
            if (skipping[i] != (inside ? under[i] : plain[i])) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(SoftRasterizerFill, PanelLayersCoveredByOpaqueOnesLookTheSame) {
    // None of the panel styles below uses this colour, so finding it inside a panel means that
    // nothing was painted there.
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
    // A fillBottom with alpha above 0 makes the fill a gradient; the comparison further down
    // treats alpha 0 as a flat fill.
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
                // q is the nearest point of the rectangle left after taking the radius off each
                // side. For the card, pixels up to 13 from it are checked, which keeps the soft
                // outer edge out of the count.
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
            // A bordered panel equals the full shape in the border colour with the fill on top,
            // inset by the border width. The inner radius shrinks by the same width to keep the
            // corners concentric: the card's becomes 14 - 3 = 11.
            if (k.s.borderWidth > 0) q->FillRoundedRect(k.r, k.s.radius, k.s.border);
            const float bw = k.s.borderWidth;
            const Rect inner{k.r.x + bw, k.r.y + bw, k.r.w - 2 * bw, k.r.h - 2 * bw};
            // This call takes one colour, so a gradient panel gets no reference fill and its
            // pixels are not compared below.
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
    // Only the colour is cleared. The border width stays, so the fill has the same inset in both
    // frames and only the layers under it differ.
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
    // A point well inside the panel. Red 250 at alpha 120 gives about 253 over the ground's 255
    // but about 224 over the border's 200, so equal values would mean that the border was left
    // out.
    EXPECT_NE(with.At(48, 40).r, without.At(48, 40).r);
}

namespace {
// The rounded rectangle as triangles: a fan over points on the outline, then a fringe of quads out to
// `feather` pixels along each point's outward direction whose outer corners are transparent.
void TriangulatedRoundedRect(SoftRasterizer& raster, const Rect& r, float radius, Color top, Color bottom,
                             float feather) {
    radius = std::min(radius, std::min(r.w, r.h) * 0.5f);
    // Clockwise on screen from the top right, in step with the angles below, as y grows downwards.
    const glm::vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                                  {r.x + r.w - radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + radius}};
    std::vector<glm::vec2> pts, out;
    const int seg = 32;
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= seg; ++i) {
            // Each corner sweeps a quarter turn: the first goes from -90 degrees, straight up, to
            // 0, straight right. The next corner starts with the direction the last one ended on,
            // so the fringe keeps an even width along the straight sides.
            const float a = float(M_PI) * 0.5f * (float(c) - 1.0f + float(i) / float(seg));
            const glm::vec2 dir(std::cos(a), std::sin(a));
            pts.push_back(centres[c] + dir * radius);
            out.push_back(dir);
        }
    auto colour = [&](glm::vec2 p) { return top.Lerp(bottom, (p.y - r.y) / r.h); };
    // The shape is convex, so a fan from its centre covers it without overlap.
    const glm::vec2 mid = r.center();
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = pts[i], b = pts[(i + 1) % n];
        raster.Fill(V(mid.x, mid.y, colour(mid)), V(a.x, a.y, colour(a)), V(b.x, b.y, colour(b)));
        if (feather <= 0) continue;
        const glm::vec2 fa = a + out[i] * feather, fb = b + out[(i + 1) % n] * feather;
        const Color ca = colour(a), cb = colour(b);
        // The outer corners keep the outline's colour and lose only their alpha, so the fringe
        // fades without changing hue. The two triangles share the diagonal from a to fb.
        raster.Fill(V(a.x, a.y, ca), V(fa.x, fa.y, ca.WithAlpha(0)), V(fb.x, fb.y, cb.WithAlpha(0)));
        raster.Fill(V(a.x, a.y, ca), V(fb.x, fb.y, cb.WithAlpha(0)), V(b.x, b.y, cb));
    }
}

// Distance of a pixel centre outside the rounded rectangle (negative inside).
float Outside(const Rect& r, float radius, int x, int y) {
    radius = std::min(radius, std::min(r.w, r.h) * 0.5f);
    const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
    // q is the nearest point of the rectangle inset by the radius. For the circle case below that
    // rectangle shrinks to the single point (40.5, 38.5), and pixel (65, 38) is 25 - 20.5 = 4.5
    // outside.
    const glm::vec2 q = glm::clamp(p, glm::vec2(r.x + radius, r.y + radius),
                                   glm::vec2(r.x + r.w - radius, r.y + r.h - radius));
    const glm::vec2 d = p - q;
    if (d.x != 0 || d.y != 0) return glm::length(d) - radius;
    // The pixel lies within the inset rectangle, where the distance above would be 0, so the
    // nearest side gives the depth.
    return -std::min({p.x - r.x, r.x + r.w - p.x, p.y - r.y, r.y + r.h - p.y});
}

int ChannelDiff(uint32_t a, uint32_t b) {
    int most = 0;
    // Compares the three colour bytes and ignores the top one. 0xFF102030 against 0xFF102833
    // differs by 0, 8 and 3, so the result is 8.
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}
} // namespace

TEST(SoftRasterizerFill, RoundedRectLooksLikeItsTriangulatedOutline) {
    struct Case {
        const char* name;
        Rect r;
        float radius;
        Color top, bottom;
        float feather;
    };
    const Color cream(250, 240, 220), brown(150, 90, 40);
    const Case cases[] = {
        {"card", {6.3f, 5.6f, 80.2f, 60.7f}, 14, cream, cream, 1},
        {"pill, radius held to half the short side", {30.5f, 8, 22, 64}, 40, brown, brown, 1},
        {"circle", {20, 18, 41, 41}, 20.5f, Color(40, 160, 220), Color(40, 160, 220), 1},
        {"soft shadow", {12.2f, 14.7f, 60, 44}, 12, Color(0, 0, 0, 90), Color(0, 0, 0, 90), 6},
        {"gradient", {8, 6, 70, 62}, 10, cream, brown, 1},
        {"translucent gradient", {8, 6, 70, 62}, 18, Color(255, 255, 255, 40), Color(0, 0, 120, 220), 1},
        {"square hard-edged gradient", {10.5f, 9.5f, 50, 40}, 0, cream, brown, 0},
        {"across the clip", {-12, 40, 50, 60}, 16, brown, brown, 1},
    };
    // On() passes an origin and a size, so the ends are 2 + (kW - 5) = 93 and 3 + (kH - 6) = 77,
    // both exclusive.
    const int clipX0 = 2, clipY0 = 3, clipX1 = kW - 3, clipY1 = kH - 3; // as On() sets it
    for (const Case& k : cases) {
        const auto under = Noise(7);
        auto spans = under, triangles = under;
        SoftRasterizer a = On(spans), b = On(triangles);
        a.FillRoundedRect(k.r, k.radius, k.top, k.bottom, k.feather);
        TriangulatedRoundedRect(b, k.r, k.radius, k.top, k.bottom, k.feather);
        int badInside = 0, badEdge = 0, touchedOutside = 0, touchedClip = 0, painted = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = size_t(y * kW + x);
                const bool clipped = x < clipX0 || y < clipY0 || x >= clipX1 || y >= clipY1;
                const float d = Outside(k.r, k.radius, x, y);
                painted += spans[i] != under[i];
                // Tested before the distance, because a clipped pixel can lie deep inside the
                // shape, as in the last case, and must still be untouched.
                if (clipped) {
                    touchedClip += spans[i] != under[i];
                } else if (d < -1.5f) {
                    // Well inside, both ways should give the same colour, so only a rounding
                    // difference of 2 is allowed.
                    badInside += ChannelDiff(spans[i], triangles[i]) > 2;
                } else if (d > k.feather + 1.5f) {
                    touchedOutside += spans[i] != under[i];
                } else {
                    // The edge band runs from 1.5 pixels inside to 1.5 past the feather, so up to
                    // 7.5 outside for the soft shadow. Straight segments only approximate the
                    // curve there, hence the wider tolerance.
                    badEdge += ChannelDiff(spans[i], triangles[i]) > 16;
                }
            }
        // Guards against a fill that draws next to nothing, which would pass the two checks for
        // untouched pixels.
        EXPECT_GT(painted, 200) << k.name;
        EXPECT_EQ(badInside, 0) << k.name;
        EXPECT_EQ(badEdge, 0) << k.name;
        EXPECT_EQ(touchedOutside, 0) << k.name;
        EXPECT_EQ(touchedClip, 0) << k.name;
    }
}

TEST(SoftRasterizerFill, RoundedSkipLeavesOnlyWhatTheOpaqueShapeDrawnNextPaints) {
    // A layer drawn with the next opaque shape skipped, then that shape, gives the pixels of both drawn
    // in full: for rounded fills and for triangles alike.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-10.0f, 60.0f), size(4.0f, 70.0f), rad(0.0f, 30.0f);
    auto byte = [&] { return uint8_t(rng() & 0xFF); };
    for (int t = 0; t < 200; ++t) {
        const Rect cover{pos(rng), pos(rng), size(rng), size(rng)};
        const float coverRadius = t % 5 == 0 ? 0.0f : rad(rng);
        // Has to be opaque: a skipped pixel is only made good if the cover overwrites it
        // completely.
        const Color coverColour(byte(), byte(), byte());
        const Rect layer{pos(rng), pos(rng), size(rng), size(rng)};
        const Color top(byte(), byte(), byte(), byte()), bottom(byte(), byte(), byte(), byte());
        // Cycles through feathers of 0, 2.5, 5 and 7.5, from hard edges to wide soft ones.
        const float feather = float(t % 4) * 2.5f, layerRadius = rad(rng);
        Vertex2D tri[3];
        for (auto& v : tri) v = V(pos(rng) * 1.4f, pos(rng) * 1.2f, Color(byte(), byte(), byte(), byte()));

        auto full = Noise(unsigned(t)), skipping = full;
        SoftRasterizer a = On(full), b = On(skipping);
        // The same rectangle and radius as the cover drawn last. Only this buffer skips; the other
        // gets the layer and the triangle in full.
        b.SetSkip(cover, coverRadius);
        for (SoftRasterizer* s : {&a, &b}) {
            s->FillRoundedRect(layer, layerRadius, top, t % 3 ? bottom : top, feather);
            s->Fill(tri[0], tri[1], tri[2]);
        }
        for (SoftRasterizer* s : {&a, &b}) {
            // An empty rectangle ends the skip. Without this the second buffer would leave out the
            // cover as well and keep its unpainted hole.
            s->SetSkip(0, 0, 0, 0);
            // With a feather of 1 the cover's rim is blended with what lies below, so a skip that
            // reached into the rim would show as a difference.
            s->FillRoundedRect(cover, coverRadius, coverColour, coverColour, 1);
        }
        EXPECT_TRUE(full == skipping) << "case " << t;
    }
}

TEST(SoftRasterizerFill, RoundedRectsOfAnySizeOrRadiusStayInsideTheClip) {
    // Sizes from layouts can be anything: nothing is written outside the clip and nothing breaks.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        Rect r;
        float radius, feather;
        bool paints;
    };
    // A NaN, infinite or negative radius and a NaN feather still give a painted shape. A NaN,
    // infinite or negative size, or a place far off the canvas, paints nothing.
    const Case cases[] = {{{-1e7f, -1e7f, 2e7f, 2e7f}, 30, 6, true}, {{10, 10, 40, 30}, nan, 1, true},
                          {{10, 10, 40, 30}, inf, 1, true},          {{10, 10, 40, 30}, -5, nan, true},
                          {{nan, 10, 40, 30}, 8, 1, false},          {{10, 10, inf, 30}, 8, 1, false},
                          {{10, 10, -40, 30}, 8, 1, false},          {{1e9f, 1e9f, 40, 30}, 8, 6, false}};
    const auto under = Noise(3);
    // Counts the changed pixels in the margin and within the clip separately, and resets both
    // totals first so that it can be called again.
    auto count = [&](const std::vector<uint32_t>& px, int& outside, int& painted) {
        outside = painted = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = size_t(y * kW + x);
                const bool clipped = x < 2 || y < 3 || x >= kW - 3 || y >= kH - 3;
                (clipped ? outside : painted) += px[i] != under[i];
            }
    };
    for (const Case& k : cases) {
        auto px = under;
        On(px).FillRoundedRect(k.r, k.radius, Color(200, 40, 40, 180), Color(20, 40, 200), k.feather);
        int outside = 0, painted = 0;
        count(px, outside, painted);
        EXPECT_EQ(outside, 0) << k.r.x << " " << k.r.w << " radius " << k.radius;
        EXPECT_EQ(painted > 0, k.paints) << k.r.x << " " << k.r.w << " radius " << k.radius;
        // The same shape as the skipped one under an ordinary fill and triangle.
        auto skipping = under;
        SoftRasterizer s = On(skipping);
        // The odd shape is now only the area to leave out. How much gets painted depends on it, so
        // just the margin is checked afterwards.
        s.SetSkip(k.r, k.radius);
        s.FillRoundedRect({20, 20, 40, 30}, 6, Color(90, 200, 90, 200), Color(90, 200, 90, 200), 3);
        s.Fill(V(-50, -50, Color::White()), V(200, 10, Color::White()), V(10, 200, Color::White()));
        count(skipping, outside, painted);
        EXPECT_EQ(outside, 0) << k.r.x << " " << k.r.w << " radius " << k.radius;
    }
}
