/*
 * Paints the interface's icons with vector shapes at draw time, so they need no image files.
 * Register pairs a sprite path with a painter function through Reg, which stores it in the
 * Painters map and hands the renderer a closure; when the renderer calls that closure, it builds a
 * Pen for the target rectangle and runs the painter. Painters work in unit coordinates, and later
 * shapes cover earlier ones, so the order of calls inside a painter is part of the picture.
 * Register adds the fixed icons first, then turret pictures, then achievement icons, because each
 * later group may borrow a painter from an earlier one.
 */
#include "content/PanelIcons.h"

#include "content/TurretLook.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::Color;
using engine::Rect;
using engine::Renderer;

// Multiplies channel by channel, with 255 as one: a white tint leaves the colour unchanged, and
// alpha 90 under tint alpha 128 gives 90 * 128 / 255 = 45. The products are computed as int, so
// they can't overflow before the division.
Color Tint(Color c, Color t) {
    return Color(static_cast<uint8_t>(c.r * t.r / 255), static_cast<uint8_t>(c.g * t.g / 255),
                 static_cast<uint8_t>(c.b * t.b / 255), static_cast<uint8_t>(c.a * t.a / 255));
}

/// Icon space: (0, 0) top-left to (1, 1) bottom-right of the rect, kept square and centred.
struct Pen {
    // Held by reference, so a Pen must not outlive the draw call that made it.
    Renderer& r;
    Rect box;
    Color tint;
    Pen(Renderer& rr, const Rect& rect, Color t) : r(rr), tint(t) {
        // The shorter side sets the scale and the spare length is split evenly: a 100 by 60 rect
        // at the origin gives a 60 by 60 box starting at x = 20.
        float s = std::min(rect.w, rect.h);
        box = {rect.x + (rect.w - s) * 0.5f, rect.y + (rect.h - s) * 0.5f, s, s};
    }
    glm::vec2 P(float x, float y) const { return {box.x + x * box.w, box.y + y * box.h}; }
    // Scales lengths by the width alone, which is valid only because the box is square.
    float S(float v) const { return v * box.w; }
    // The ring value is a stroke thickness in icon units; at 0 the painters here use the call for
    // a solid disc.
    void Circle(float x, float y, float rad, Color c, float ring = 0) {
        r.FillCircle(P(x, y), S(rad), Tint(c, tint), ring > 0 ? S(ring) : 0);
    }
    void Box(float x, float y, float w, float h, Color c, float radius = 0) {
        Rect q{box.x + x * box.w, box.y + y * box.h, w * box.w, h * box.h};
        if (radius > 0)
            r.FillRoundedRect(q, S(radius), Tint(c, tint));
        else
            r.FillRect(q, Tint(c, tint));
    }
    // Fills the outline as a triangle fan around the first point, so n points give n - 2
    // triangles. The first point must therefore see every other corner in a straight line inside
    // the shape, or the fan spills over the edge. The upgrade arrow is concave but fills correctly
    // because its list starts at the tip. Fewer than three points produce no triangles.
    void Poly(const std::vector<glm::vec2>& pts, Color c) {
        std::vector<engine::Vertex2D> v;
        std::vector<int> idx;
        for (auto p : pts) v.push_back({P(p.x, p.y), Tint(c, tint)});
        for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        r.DrawGeometry(v, idx);
    }
    // Text size and outline both scale with the icon, so the lettering keeps its proportions at
    // any size. The outline is tinted too, so it fades along with the fill.
    void Label(const char* t, float x, float y, float w, float h, float size, Color c, Color outline) {
        engine::TextStyle st;
        st.size = S(size);
        st.color = Tint(c, tint);
        st.bold = true;
        st.outline = Tint(outline, tint);
        st.outlineWidth = S(0.035f);
        r.DrawText(t, Rect{box.x + x * box.w, box.y + y * box.h, w * box.w, h * box.h}, st);
    }
};

const Color kGold = Color::Hex(0xFFD23F), kGoldDark = Color::Hex(0xD99A1E), kGoldLight = Color::Hex(0xFFF0A0);
const Color kJewel = Color::Hex(0x4ED8E8), kJewelDark = Color::Hex(0x1E8FB8), kJewelLight = Color::Hex(0xC8F7FF);
const Color kRed = Color::Hex(0xF25C54), kRedDark = Color::Hex(0xB23A33);
const Color kGreen = Color::Hex(0x4CC065), kViolet = Color::Hex(0x8E5CF2), kBlue = Color::Hex(0x36A9F0);
const Color kWhite = Color::White(), kInk = Color::Hex(0x4A3B2A);

// The dark disc sits 0.04 lower than the gold one, so only a crescent shows below it as the coin's
// thickness.
void Coin(Pen& p) {
    p.Circle(0.5f, 0.52f, 0.42f, kGoldDark);
    p.Circle(0.5f, 0.48f, 0.42f, kGold);
    p.Circle(0.5f, 0.48f, 0.30f, kGoldDark, 0.04f);
    p.Box(0.44f, 0.30f, 0.12f, 0.36f, kGoldDark, 0.05f);
    p.Circle(0.36f, 0.32f, 0.07f, kGoldLight);
}

// A coin of side s with its top-left corner at (x, y).
void CoinAt(Pen& p, float x, float y, float s) {
    // All offsets are multiplied by s, and the signature matches the function pointer that Pile
    // takes; CandyAt must keep the same one.
    const float cx = x + 0.5f * s, cy = y + 0.5f * s;
    p.Circle(cx, cy + 0.04f * s, 0.46f * s, kGoldDark);
    p.Circle(cx, cy, 0.46f * s, kGold);
    p.Circle(cx, cy, 0.32f * s, kGoldDark, 0.05f * s);
    p.Circle(cx - 0.15f * s, cy - 0.17f * s, 0.08f * s, kGoldLight);
}

void CandyAt(Pen& p, float x, float y, float s) {
    const float cx = x + 0.5f * s, cy = y + 0.5f * s;
    p.Poly({{cx - 0.38f * s, cy}, {cx - 0.5f * s, cy - 0.2f * s}, {cx - 0.5f * s, cy + 0.2f * s}}, Color::Hex(0xFF8FC8));
    p.Poly({{cx + 0.38f * s, cy}, {cx + 0.5f * s, cy - 0.2f * s}, {cx + 0.5f * s, cy + 0.2f * s}}, Color::Hex(0xFF8FC8));
    p.Circle(cx, cy, 0.34f * s, Color::Hex(0xFF5FA8));
    p.Circle(cx, cy, 0.22f * s, kWhite, 0.06f * s);
}

// Six pieces stacked three, two, one.
void Pile(Pen& p, void (*piece)(Pen&, float, float, float)) {
    // Pieces are wider (0.4) than their spacing (0.3), so neighbours overlap. Row 0 has centres
    // 0.2, 0.5 and 0.8, row 1 has 0.35 and 0.65, row 2 has 0.5.
    const float s = 0.4f, step = 0.3f;
    // The bottom row goes first so that higher pieces cover the ones below. The tops of the rows
    // are at 0.58, 0.34 and 0.10, which keeps the whole heap inside the icon.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3 - row; ++i) {
            const float cx = 0.5f + (static_cast<float>(i) - (2 - row) * 0.5f) * step;
            piece(p, cx - s * 0.5f, 0.58f - row * 0.24f, s);
        }
}

void Gem(Pen& p) {
    // The darker, larger outline stays visible as a border around the face; the two light facets
    // then go over the face.
    p.Poly({{0.5f, 0.92f}, {0.08f, 0.38f}, {0.26f, 0.14f}, {0.74f, 0.14f}, {0.92f, 0.38f}}, kJewelDark);
    p.Poly({{0.5f, 0.86f}, {0.14f, 0.38f}, {0.29f, 0.19f}, {0.71f, 0.19f}, {0.86f, 0.38f}}, kJewel);
    p.Poly({{0.29f, 0.19f}, {0.5f, 0.19f}, {0.38f, 0.38f}, {0.14f, 0.38f}}, kJewelLight);
    p.Poly({{0.5f, 0.86f}, {0.38f, 0.38f}, {0.62f, 0.38f}}, Color::Hex(0x9BEFFA));
}

// Here (x, y) is the top-left corner and s the side of the gift's square. The lid overlaps the
// box, and the ribbon is drawn after both so that it runs unbroken across them.
void Gift(Pen& p, float x, float y, float s) {
    p.Box(x + 0.08f * s, y + 0.36f * s, 0.84f * s, 0.56f * s, kRed, 0.06f * s);
    p.Box(x + 0.02f * s, y + 0.24f * s, 0.96f * s, 0.2f * s, kRedDark, 0.05f * s);
    p.Box(x + 0.42f * s, y + 0.24f * s, 0.16f * s, 0.68f * s, kGold);
    p.Circle(x + 0.36f * s, y + 0.18f * s, 0.12f * s, kGold, 0.05f * s);
    p.Circle(x + 0.64f * s, y + 0.18f * s, 0.12f * s, kGold, 0.05f * s);
}

void Badge(Pen& p, Color face, Color dark) {
    p.Circle(0.5f, 0.53f, 0.44f, dark);
    p.Circle(0.5f, 0.5f, 0.44f, face);
}

// A five-pointed star, fanned from its centre.
void Star(Pen& p, float cx, float cy, float outer, float inner, Color c) {
    // The centre comes first because Poly fans from its first point; from there all tips and
    // notches are visible even though the outline is concave.
    std::vector<glm::vec2> pts{{cx, cy}};
    // Eleven rim points for ten corners: k = 10 repeats the position of k = 0 and closes the last
    // triangle.
    for (int k = 0; k <= 10; ++k) {
        // Starts at -90 degrees, which points up because y grows downward, and advances 36 degrees
        // a step. Even k gives a tip, odd k a notch.
        float a = -1.5708f + static_cast<float>(k) * 0.628319f;
        float rad = (k % 2 == 0) ? outer : inner;
        pts.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
    }
    p.Poly(pts, c);
}

// Every painter registered here, by path, so that other sprites can borrow one.
std::map<std::string, std::function<void(Pen&)>>& Painters() {
    // Created on first use and kept for the whole run. Besides lending painters, it tells Register
    // which paths were painted here rather than provided elsewhere.
    static std::map<std::string, std::function<void(Pen&)>> all;
    return all;
}

// Adds or replaces the painter for a path. The map and the renderer's closure each hold their own
// copy, so changing the map entry alone doesn't alter what the renderer draws; go through this
// function instead.
void Reg(const char* path, std::function<void(Pen&)> draw) {
    Painters()[path] = draw;
    engine::Resources::RegisterSprite(path);
    Renderer::RegisterPainter(path, [draw](Renderer& r, const Rect& rect, Color tint) {
        // Built anew on every draw, so one painter serves any rectangle and tint.
        Pen p(r, rect, tint);
        draw(p);
    });
}

// The card picture of a turret: the model's look seen from the front, barrels up.
void TurretPicture(Pen& p, const TurretLook& look) {
    // A look of size 1.3 is drawn at scale 1. The glow, the pips and the corner star ignore k and
    // stay the same size for every turret.
    const float k = look.size / 1.3f;
    const Color c = look.body.Scaled(1.08f), light = look.light;
    // The halo goes down before the base so that it shows only around it; glow above 1 makes it
    // denser and adds a thin ring.
    if (look.glow > 0) p.Circle(0.5f, 0.56f, 0.47f, look.body.WithAlpha(look.glow > 1 ? 110 : 70));
    if (look.glow > 1) p.Circle(0.5f, 0.56f, 0.46f, light, 0.03f);
    p.Circle(0.5f, 0.68f, 0.36f * k, look.dark);
    p.Circle(0.5f, 0.65f, 0.3f * k, look.body.Scaled(0.8f));
    p.Circle(0.5f, 0.63f, 0.26f * k, look.body);
    const int n = look.barrels;
    // Centres a row of n items on 0.5. With n = 3, pitch 0.13 and k = 1 the positions are 0.37,
    // 0.5 and 0.63; with n = 2 they are 0.435 and 0.565. The float division keeps the half step
    // for even counts.
    auto x = [n, k](int i, float pitch) { return 0.5f + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * pitch * k; };
    switch (look.shape()) {
    case 0:
        // Barrels reach down to 0.5, while the body starts at 0.5 - 0.1k and is painted after
        // them, hiding their lower ends.
        for (int i = 0; i < n; ++i) p.Box(x(i, 0.13f) - 0.035f * k, 0.5f - 0.4f * k, 0.07f * k, 0.4f * k, look.dark, 0.02f * k);
        p.Box(0.5f - 0.2f * k, 0.5f - 0.1f * k, 0.4f * k, 0.26f * k, c, 0.06f * k);
        break;
    case 1:
        for (int i = 0; i < n; ++i) {
            p.Box(x(i, 0.17f) - 0.065f * k, 0.5f - 0.34f * k, 0.13f * k, 0.34f * k, look.dark, 0.03f * k);
            // The collar is wider than its barrel by 0.015k on each side and starts 0.02k above
            // it, so it reads as a muzzle.
            p.Box(x(i, 0.17f) - 0.08f * k, 0.5f - 0.36f * k, 0.16f * k, 0.06f * k, look.trim, 0.02f * k);
        }
        p.Circle(0.5f, 0.52f, 0.2f * k, c);
        break;
    case 2:
        for (int i = 0; i < n; ++i) {
            const float cx = x(i, 0.14f);
            p.Poly({{cx, 0.5f - 0.42f * k}, {cx + 0.05f * k, 0.5f - 0.24f * k}, {cx - 0.05f * k, 0.5f - 0.24f * k}}, light);
        }
        p.Circle(0.5f, 0.5f, 0.24f * k, look.dark, 0.05f * k);
        p.Poly({{0.5f, 0.5f - 0.3f * k}, {0.5f + 0.15f * k, 0.5f}, {0.5f, 0.5f + 0.2f * k}, {0.5f - 0.15f * k, 0.5f}}, c);
        break;
    // Any shape value other than 0, 1 or 2 ends up here, so a new shape needs its own case to look
    // different.
    default:
        p.Box(0.5f - 0.28f * k, 0.52f, 0.56f * k, 0.06f * k, look.body.Scaled(0.7f), 0.02f * k);
        p.Poly({{0.5f, 0.5f - 0.44f * k}, {0.5f + 0.13f * k, 0.58f}, {0.5f - 0.13f * k, 0.58f}}, c);
        for (int i = 0; i < n; ++i) p.Circle(x(i, 0.1f), 0.5f - 0.16f * k, 0.035f * k, light);
        break;
    }
    if (look.fission())
        for (float side : {-1.0f, 1.0f}) {
            // The two diamonds move outward with k but keep their own size.
            const float cx = 0.5f + side * 0.34f * k, cy = 0.44f;
            p.Poly({{cx, cy - 0.08f}, {cx + 0.05f, cy}, {cx, cy + 0.08f}, {cx - 0.05f, cy}}, light);
        }
    if (look.glow > 1) Star(p, 0.84f, 0.16f, 0.1f, 0.04f, light);
    // Rank pips, as on the model's plinth.
    const int pips = look.pips();
    // Pips are centred like the barrels: three stand at 0.39, 0.5 and 0.61. A count of 0 draws
    // nothing.
    for (int i = 0; i < pips; ++i) {
        const float cx = 0.5f + (static_cast<float>(i) - static_cast<float>(pips - 1) / 2) * 0.11f;
        p.Circle(cx, 0.92f, 0.05f, look.dark);
        p.Circle(cx, 0.92f, 0.035f, look.trim);
    }
}

} // namespace

void PanelIcons::Register() {
    Reg(Icons::Gold, [](Pen& p) { Coin(p); });
    Reg(Icons::Jewel, [](Pen& p) { Gem(p); });
    Reg(Icons::Candy, [](Pen& p) {
        p.Poly({{0.12f, 0.5f}, {0.0f, 0.3f}, {0.0f, 0.7f}}, Color::Hex(0xFF8FC8));
        p.Poly({{0.88f, 0.5f}, {1.0f, 0.3f}, {1.0f, 0.7f}}, Color::Hex(0xFF8FC8));
        p.Circle(0.5f, 0.5f, 0.34f, Color::Hex(0xFF5FA8));
        p.Circle(0.5f, 0.5f, 0.22f, kWhite, 0.06f);
        p.Circle(0.4f, 0.38f, 0.06f, kWhite);
    });
    // Passes the piece painter as a plain function pointer, so Pile can't take a capturing lambda.
    Reg(Icons::GoldPile, [](Pen& p) { Pile(p, CoinAt); });
    Reg(Icons::CandyPile, [](Pen& p) { Pile(p, CandyAt); });
    Reg(Icons::Gift, [](Pen& p) { Gift(p, 0, 0, 1); });
    Reg(Icons::Gifts, [](Pen& p) {
        // The rear gift is painted first; the front one overlaps its lower left part.
        Gift(p, 0.28f, 0.0f, 0.72f);
        Gift(p, 0.0f, 0.3f, 0.7f);
    });
    Reg(Icons::SpeedUp, [](Pen& p) {
        Badge(p, kBlue, Color::Hex(0x1F78B4));
        p.Poly({{0.22f, 0.28f}, {0.5f, 0.5f}, {0.22f, 0.72f}}, kWhite);
        p.Poly({{0.48f, 0.28f}, {0.76f, 0.5f}, {0.48f, 0.72f}}, kWhite);
    });
    Reg(Icons::AutoMode, [](Pen& p) {
        Badge(p, kGreen, Color::Hex(0x2E8A45));
        p.Circle(0.5f, 0.5f, 0.24f, kWhite, 0.08f);
        p.Poly({{0.62f, 0.18f}, {0.84f, 0.3f}, {0.62f, 0.42f}}, kWhite);
        p.Poly({{0.38f, 0.58f}, {0.16f, 0.7f}, {0.38f, 0.82f}}, kWhite);
    });
    Reg(Icons::DoubleGold, [](Pen& p) {
        Coin(p);
        // The boost multiplies the coins of a kill by this factor.
        p.Label(("x" + std::to_string(game::StaticData::doubleGoldVar)).c_str(), 0.3f, 0.5f, 0.75f, 0.5f, 0.42f, kWhite, kRedDark);
    });
    Reg(Icons::DoubleHarm, [](Pen& p) {
        Badge(p, kRed, kRedDark);
        p.Poly({{0.56f, 0.14f}, {0.28f, 0.56f}, {0.48f, 0.56f}, {0.42f, 0.86f}, {0.72f, 0.42f}, {0.52f, 0.42f}}, kGold);
    });
    // Copied into both sound painters below, because they run long after this local variable is
    // gone.
    auto speaker = [](Pen& p) {
        p.Box(0.14f, 0.38f, 0.18f, 0.24f, kWhite, 0.03f);
        p.Poly({{0.3f, 0.38f}, {0.52f, 0.18f}, {0.52f, 0.82f}, {0.3f, 0.62f}}, kWhite);
    };
    Reg(Icons::SoundOn, [speaker](Pen& p) {
        speaker(p);
        p.Box(0.62f, 0.4f, 0.07f, 0.2f, kWhite, 0.03f);
        p.Box(0.76f, 0.3f, 0.07f, 0.4f, kWhite, 0.03f);
    });
    Reg(Icons::SoundOff, [speaker](Pen& p) {
        // Both sound icons start from the same speaker, so switching between them changes only the
        // right-hand side.
        speaker(p);
        // A bold red cross edged in white where the sound waves stand: thin strokes read as a letter.
        auto bar = [&p](glm::vec2 a, glm::vec2 b, float width, Color c) {
            // d runs along the bar, n is half the width across it, and e lengthens both ends by
            // half the width, giving square caps. The end points must differ, since normalizing a
            // zero vector yields no direction.
            const glm::vec2 d = glm::normalize(b - a), n = glm::vec2(-d.y, d.x) * (width * 0.5f);
            const glm::vec2 e = d * (width * 0.5f);
            p.Poly({a - e + n, b + e + n, b + e - n, a - e - n}, c);
        };
        const glm::vec2 a{0.6f, 0.32f}, b{0.88f, 0.68f}, c{0.88f, 0.32f}, d{0.6f, 0.68f};
        // Both white bars go before both red ones; otherwise the second white bar would cut
        // through the first red one. The width difference leaves an edge of (0.2 - 0.11) / 2 =
        // 0.045 on each side.
        bar(a, b, 0.2f, kWhite);
        bar(c, d, 0.2f, kWhite);
        bar(a, b, 0.11f, kRed);
        bar(c, d, 0.11f, kRed);
    });
    Reg(Icons::Calendar, [](Pen& p) {
        p.Box(0.12f, 0.18f, 0.76f, 0.7f, kWhite, 0.08f);
        p.Box(0.12f, 0.18f, 0.76f, 0.2f, kRed, 0.08f);
        p.Box(0.28f, 0.1f, 0.08f, 0.18f, kInk, 0.03f);
        p.Box(0.64f, 0.1f, 0.08f, 0.18f, kInk, 0.03f);
        p.Poly({{0.3f, 0.6f}, {0.38f, 0.52f}, {0.46f, 0.62f}, {0.66f, 0.44f}, {0.72f, 0.5f}, {0.46f, 0.76f}}, kGreen);
    });
    Reg(Icons::Wheel, [](Pen& p) {
        const Color seg[] = {kRed, kGold, kGreen, kBlue, kViolet, Color::Hex(0xFFA928)};
        p.Circle(0.5f, 0.5f, 0.44f, kGoldDark);
        for (int i = 0; i < 6; ++i) {
            // Each sector spans 60 degrees, starting at the right and going clockwise on screen.
            float a0 = static_cast<float>(i) * 1.0472f, a1 = a0 + 1.0472f;
            std::vector<glm::vec2> pts{{0.5f, 0.5f}};
            // Seven rim points give six chords of 10 degrees, enough to look round. The sectors'
            // radius of 0.38 inside the 0.44 disc leaves a gold rim of 0.06.
            for (int k = 0; k <= 6; ++k) {
                float a = a0 + (a1 - a0) * static_cast<float>(k) / 6.0f;
                pts.push_back({0.5f + 0.38f * std::cos(a), 0.5f + 0.38f * std::sin(a)});
            }
            p.Poly(pts, seg[i]);
        }
        p.Circle(0.5f, 0.5f, 0.08f, kWhite);
        p.Poly({{0.44f, 0.02f}, {0.56f, 0.02f}, {0.5f, 0.16f}}, kWhite);
    });
    Reg(Icons::Clock, [](Pen& p) {
        p.Circle(0.5f, 0.52f, 0.42f, Color::Hex(0xC9741A));
        p.Circle(0.5f, 0.5f, 0.42f, kGold);
        p.Circle(0.5f, 0.5f, 0.32f, kWhite);
        // The two hands overlap at the centre and show three o'clock, the upright one being the
        // longer.
        p.Box(0.47f, 0.26f, 0.06f, 0.26f, kInk, 0.03f);
        p.Box(0.47f, 0.47f, 0.22f, 0.06f, kInk, 0.03f);
    });
    Reg(Icons::Chest, [](Pen& p) {
        p.Box(0.1f, 0.42f, 0.8f, 0.44f, Color::Hex(0xA0622D), 0.05f);
        p.Box(0.1f, 0.2f, 0.8f, 0.26f, Color::Hex(0xC07A3A), 0.1f);
        p.Box(0.1f, 0.42f, 0.8f, 0.06f, kGold);
        p.Box(0.42f, 0.36f, 0.16f, 0.2f, kGold, 0.03f);
        p.Circle(0.5f, 0.47f, 0.03f, kInk);
    });
    Reg(Icons::Boss, [](Pen& p) {
        Badge(p, Color::Hex(0x3A2F45), Color::Hex(0x1E1726));
        p.Circle(0.5f, 0.46f, 0.26f, kRed);
        p.Box(0.36f, 0.6f, 0.28f, 0.14f, kRed, 0.04f);
        p.Circle(0.4f, 0.44f, 0.07f, kWhite);
        p.Circle(0.6f, 0.44f, 0.07f, kWhite);
        p.Poly({{0.26f, 0.3f}, {0.2f, 0.1f}, {0.38f, 0.24f}}, kGold);
        p.Poly({{0.74f, 0.3f}, {0.8f, 0.1f}, {0.62f, 0.24f}}, kGold);
    });
    Reg(Icons::Play, [](Pen& p) {
        p.Circle(0.5f, 0.5f, 0.44f, kViolet);
        p.Poly({{0.4f, 0.3f}, {0.72f, 0.5f}, {0.4f, 0.7f}}, kWhite);
    });
    Reg(Icons::Plus, [](Pen& p) {
        p.Box(0.42f, 0.2f, 0.16f, 0.6f, kWhite, 0.05f);
        p.Box(0.2f, 0.42f, 0.6f, 0.16f, kWhite, 0.05f);
    });
    Reg(Icons::Spinner, [](Pen& p) {
        for (int i = 0; i < 8; ++i) {
            float a = static_cast<float>(i) * 0.7854f;
            // Alpha climbs from 60 to 60 + 7 * 24 = 228, so the dots brighten clockwise and the
            // value still fits in a byte.
            uint8_t alpha = static_cast<uint8_t>(60 + i * 24);
            p.Circle(0.5f + 0.34f * std::cos(a), 0.5f + 0.34f * std::sin(a), 0.08f, kWhite.WithAlpha(alpha));
        }
    });
    Reg(Icons::Upgrade, [](Pen& p) {
        Badge(p, kGreen, Color::Hex(0x2E8A45));
        p.Poly({{0.5f, 0.16f}, {0.8f, 0.48f}, {0.6f, 0.48f}, {0.6f, 0.8f}, {0.4f, 0.8f}, {0.4f, 0.48f}, {0.2f, 0.48f}},
               kWhite);
    });
    Reg(Icons::TurretShop, [](Pen& p) {
        Badge(p, kBlue, Color::Hex(0x1F78B4));
        p.Box(0.26f, 0.5f, 0.48f, 0.26f, kWhite, 0.06f);
        p.Circle(0.5f, 0.46f, 0.16f, kWhite);
        p.Box(0.46f, 0.16f, 0.08f, 0.3f, kWhite, 0.03f);
    });
    Reg(Icons::Trophy, [](Pen& p) {
        Badge(p, kViolet, Color::Hex(0x5E36B8));
        p.Poly({{0.28f, 0.22f}, {0.72f, 0.22f}, {0.66f, 0.5f}, {0.5f, 0.58f}, {0.34f, 0.5f}}, kGold);
        p.Box(0.45f, 0.56f, 0.1f, 0.12f, kGold);
        p.Box(0.32f, 0.68f, 0.36f, 0.1f, kGold, 0.03f);
    });
    Reg(Icons::Shop, [](Pen& p) {
        Badge(p, Color::Hex(0xFFA928), Color::Hex(0xC9741A));
        p.Box(0.24f, 0.38f, 0.52f, 0.4f, kWhite, 0.05f);
        // Only the upper arc reads as a handle; the lower half merges with the white bag.
        p.Circle(0.5f, 0.38f, 0.14f, kWhite, 0.05f);
        p.Circle(0.5f, 0.56f, 0.08f, kGold);
    });
    Reg(Icons::Flag, [](Pen& p) {
        Badge(p, Color::Hex(0xFF5FA8), Color::Hex(0xC23B7E));
        p.Box(0.3f, 0.18f, 0.07f, 0.64f, kWhite);
        p.Poly({{0.37f, 0.2f}, {0.76f, 0.32f}, {0.37f, 0.46f}}, kWhite);
    });
    Reg(Icons::Home, [](Pen& p) {
        Badge(p, kBlue, Color::Hex(0x1F78B4));
        p.Poly({{0.5f, 0.18f}, {0.82f, 0.48f}, {0.18f, 0.48f}}, kWhite);
        p.Box(0.28f, 0.46f, 0.44f, 0.32f, kWhite);
        // The door uses the badge's face colour, so it looks like an opening in the house.
        p.Box(0.44f, 0.58f, 0.12f, 0.2f, kBlue);
    });

    Reg(Icons::Star, [](Pen& p) {
        Star(p, 0.5f, 0.55f, 0.47f, 0.2f, kGoldDark);
        Star(p, 0.5f, 0.52f, 0.45f, 0.19f, kGold);
        Star(p, 0.44f, 0.44f, 0.14f, 0.06f, kGoldLight);
    });
    Reg(Icons::StarEmpty, [](Pen& p) {
        // Same geometry as the two lower layers of the lit star, so swapping the two icons doesn't
        // shift the outline.
        Star(p, 0.5f, 0.55f, 0.47f, 0.2f, Color::Hex(0xC2B59F));
        Star(p, 0.5f, 0.52f, 0.45f, 0.19f, Color::Hex(0xE6DCCB));
    });
    Reg(Icons::Hand, [](Pen& p) {
        // Outline first, a little larger, then the white glove over it; the index finger points up.
        auto glove = [&p](float grow, Color c) {
            // This finger's tip is at x = 0.24 + 0.16 / 2 = 0.32 and y = 0.04, the point that the
            // Hand path's comment promises. Moving the finger means updating that comment and
            // whatever aligns to it. Growing the box by the same amount on each side, and the
            // radius with it, keeps the outline evenly thick.
            p.Box(0.24f - grow, 0.04f - grow, 0.16f + 2 * grow, 0.5f + 2 * grow, c, 0.08f + grow);
            p.Box(0.24f - grow, 0.38f - grow, 0.52f + 2 * grow, 0.42f + 2 * grow, c, 0.13f + grow);
            p.Box(0.39f - grow, 0.33f - grow, 0.13f + 2 * grow, 0.22f + 2 * grow, c, 0.065f + grow);
            p.Box(0.51f - grow, 0.36f - grow, 0.13f + 2 * grow, 0.22f + 2 * grow, c, 0.065f + grow);
            p.Box(0.63f - grow, 0.40f - grow, 0.12f + 2 * grow, 0.2f + 2 * grow, c, 0.06f + grow);
            p.Box(0.1f - grow, 0.46f - grow, 0.24f + 2 * grow, 0.13f + 2 * grow, c, 0.065f + grow);
        };
        // The complete ink shape goes first; outlining the parts one at a time would leave dark
        // seams between the fingers.
        glove(0.035f, kInk);
        glove(0.0f, kWhite);
        p.Box(0.3f, 0.78f, 0.42f, 0.16f, kInk, 0.04f);
        p.Box(0.325f, 0.8f, 0.37f, 0.12f, kBlue, 0.03f);
        p.Box(0.29f, 0.06f, 0.06f, 0.12f, Color::Hex(0xE8E2D8), 0.03f); // the nail catches the light
    });
    Reg(Icons::Ring, [](Pen& p) {
        // A wide faint band under a narrow bright one makes the soft edge. Both are white so that
        // the tint alone sets the colour.
        p.Circle(0.5f, 0.5f, 0.48f, kWhite.WithAlpha(90), 0.1f);
        p.Circle(0.5f, 0.5f, 0.44f, kWhite, 0.05f);
    });

    // Turret pictures for the buy button, the shop and the reward cards: the models' own looks.
    for (const auto& t : game::UI_Config::turretConfig.turrets) {
        // The turret tables must be filled before this runs, since only sprites named in them get
        // a picture. If several rows share a sprite painted here, the last row's look wins.
        if (t.sprite.empty()) continue;
        // A picture painted here before is painted again: the tables may have changed the chain.
        if (!Painters().count(t.sprite)) {
            try {
                // Called only to find out whether the path resolves: success leaves the existing
                // picture alone, and an exception means it has to be painted.
                engine::Resources::LoadSprite(t.sprite);
                continue; // a file or another painter provides it
            } catch (const std::exception&) {
            }
        }
        // The look is captured by value, so a picture keeps the look it was registered with until
        // Register runs again.
        const TurretLook look = TurretLook::Of(t.id);
        Reg(t.sprite.c_str(), [look](Pen& p) { TurretPicture(p, look); });
    }

    // The achievement icons borrow the picture of what their progress counts.
    auto achieveIcon = [](const game::AchieveData& a) -> std::string {
        if (a.type == "level") return Icons::Flag;
        if (a.type == "vanishEnemy") return Icons::Boss;
        if (a.type == "buyturret") return Icons::TurretShop;
        if (a.type == "upgrade") return Icons::Upgrade;
        if (a.type == "look") return Icons::Play;
        if (a.type == "festival") return Icons::Candy;
        // A prefix test, after the exact names. The full comparison below keeps "turret1" from
        // matching id 12. An unknown id, or a turret whose picture wasn't painted here, falls
        // through to the trophy.
        if (a.type.rfind("turret", 0) == 0)
            for (const auto& t : game::UI_Config::turretConfig.turrets)
                if ("turret" + std::to_string(t.id) == a.type && Painters().count(t.sprite)) return t.sprite;
        return Icons::Trophy;
    };
    for (const auto* list : {&game::UI_Config::taskList, &game::UI_Config::achievesList, &game::UI_Config::festivalTaskList})
        for (const game::AchieveData* a : *list) {
            // Null entries and achievements without a sprite path are skipped.
            if (!a || a->tagSprite.empty()) continue;
            try {
                engine::Resources::LoadSprite(a->tagSprite);
                continue;
            } catch (const std::exception&) {
            }
            // Takes a copy of the borrowed painter. The key must already be in the map, because
            // indexing a missing one would insert an empty function that throws when drawn; that
            // is why the icons and turret pictures are registered first.
            Reg(a->tagSprite.c_str(), Painters()[achieveIcon(*a)]);
        }
}

} // namespace content
