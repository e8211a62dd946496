// What the canvas hands the renderer: sibling order, clipping of scroll views, the pressed look, scaling.
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// Writes down every 2D call; measures text like the headless backend.
class RecordingRenderer final : public Renderer {
public:
    // One recorded call. The text in what is the kind of call and, for sprites and text, also the
    // path or the string, so a test can check order and content with one list of names. Clips are
    // recorded among the draws, which shows what lies inside them.
    struct Call {
        std::string what;
        Rect r;
        Color c;
    };
    std::vector<Call> calls;
    glm::vec2 size{1080, 1920};

    glm::vec2 ScreenSize() const override { return size; }
    void BeginFrame(Color) override {
        calls.clear();
        styles.clear();
    }
    void EndFrame() override {}
    bool drawsPixels() const override { return false; }
    void FillRect(const Rect& r, Color c) override { calls.push_back({"rect", r, c}); }
    void FillRoundedRect(const Rect& r, float, Color c) override { calls.push_back({"rounded", r, c}); }
    void DrawPanel(const Rect& r, const PanelStyle& s) override { calls.push_back({"panel", r, s.fill}); }
    void FillCircle(glm::vec2, float, Color, float) override {}
    // Reduces the triangles to their bounding box and the first vertex's colour, which is enough
    // to check place and size. The bounds start inverted, so the first vertex sets both. An empty
    // list records a default colour instead of reading v[0].
    void DrawGeometry(const std::vector<Vertex2D>& v, const std::vector<int>&) override {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (auto& p : v) lo = glm::min(lo, p.position), hi = glm::max(hi, p.position);
        calls.push_back({"geometry", {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, v.empty() ? Color() : v[0].color});
    }
    void DrawSprite(const Sprite& s, const Rect& r, Color c) override { calls.push_back({"sprite " + s.path, r, c}); }
    void DrawText(std::string_view t, const Rect& r, const TextStyle& s) override {
        calls.push_back({"text " + std::string(t), r, s.color});
        styles.push_back(s);
    }
    // Filled by DrawText alone, so an index here counts text calls. It matches the index in calls
    // only when a frame draws nothing but text.
    std::vector<TextStyle> styles;
    glm::vec2 MeasureText(std::string_view t, float s, float, bool) override {
        // Width grows with the number of bytes: "Row one" at size 40 measures 0.55 * 40 * 7 = 154
        // by 48.
        return {0.55f * s * static_cast<float>(t.size()), 1.2f * s};
    }
    void PushClip(const Rect& r) override { calls.push_back({"clip", r, {}}); }
    void PopClip() override { calls.push_back({"unclip", {}, {}}); }
    void BeginWorld(const Camera&, const Lighting&, Rect) override {}
    void DrawMesh(const Mesh&, const glm::mat4&, Color, int) override {}
    void DrawLine3D(const glm::vec3&, const glm::vec3&, float, Color, bool, int) override {}
    void DrawText3D(std::string_view, const glm::vec3&, const TextStyle&) override {}
    void EndWorld() override {}
    bool ReadPixels(engine::Image&) override { return false; }
    const RenderStats& stats() const override { return stats_; }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.what);
        return out;
    }
    // Returns the first match, or an empty entry, so a missing call shows up as a failed
    // comparison. The reference points into calls and is invalid after the next BeginFrame, so
    // copy what must outlive a frame.
    const Call& Find(const std::string& what) const {
        for (auto& c : calls)
            if (c.what == what) return c;
        static Call none{"none", {}, {}};
        return none;
    }

private:
    RenderStats stats_;
};

class Drawing : public UiFixture {
public:
    // BeginFrame empties the recording first, so after Draw the lists describe that one frame,
    // however often a test draws.
    void Draw() {
        r.BeginFrame({});
        events().DrawAll(r);
    }
    RecordingRenderer r;
};

TEST_F(Drawing, SiblingOrderIsDrawOrderAndScrollContentIsClipped) {
    auto& back = Element("Back", nullptr, {1080, 1920});
    back.gameObject().AddComponent<UiImage>();
    auto& view = Element("View", nullptr, {600, 800});
    view.gameObject().AddComponent<UiImage>().SetColor(Color::Hex(0x112233));
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    auto& content = Element("Content", &view.gameObject(), {600, 2000});
    scroll.content = &content;
    auto& row = Element("Row", &content.gameObject(), {500, 100});
    row.gameObject().AddComponent<UiImage>().sprite = Sprite{"Sprites/Row", ""};
    auto& label = Element("Label", &row.gameObject(), {500, 100});
    label.gameObject().AddComponent<Text>().SetText("Row one");
    auto& top = Element("Top", nullptr, {100, 100});
    top.gameObject().AddComponent<UiImage>().SetColor(Color::Hex(0xFF0000));
    // A faded group draws at a share of its alpha.
    top.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Draw();

    // Content has no graphic and records nothing. The row and its label come between clip and
    // unclip, and Top, a later sibling of View, is drawn after the clip has been lifted.
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"rect", "rect", "clip", "sprite Sprites/Row", "text Row one",
                                                   "unclip", "rect"}));
    // The clip is the view's own rectangle, centred on the canvas: (1080 - 600) / 2 = 240 and
    // (1920 - 800) / 2 = 560.
    EXPECT_EQ(r.calls[2].r, (Rect{240, 560, 600, 800}));
    // Half of 255 is 127.5, which rounds to 128.
    EXPECT_EQ(r.calls.back().c, Color(255, 0, 0, 128));

    // Half-size window: every rectangle halves.
    r.size = {540, 960};
    Draw();
    EXPECT_EQ(r.calls[2].r, (Rect{120, 280, 300, 400}));
}

TEST_F(Drawing, AHeldButtonDrawsSmallerAndDarkerWithoutChangingItsElement) {
    Button& b = MakeButton("Play", {400, 200}, {0, 0});
    auto& img = *b.gameObject().GetComponent<UiImage>();
    // A sliced image with rounded corners is recorded as a panel, the name looked up below.
    img.type = UiImage::Type::Sliced;
    img.cornerRadius = 30;
    img.SetColor(Color::Hex(0x36A9F0));
    Draw();
    // Copied, because the next Draw clears the list these values come from.
    Rect rest = r.Find("panel").r;
    Color restColour = r.Find("panel").c;
    EXPECT_EQ(rest, (Rect{340, 860, 400, 200}));

    Press(AtCentre());
    Draw();
    Rect held = r.Find("panel").r;
    // The held look shrinks around the centre, so both centre coordinates have to stay put.
    EXPECT_LT(held.w, rest.w);
    EXPECT_NEAR(held.center().x, rest.center().x, 1e-3);
    EXPECT_NEAR(held.center().y, rest.center().y, 1e-3);
    EXPECT_LT(r.Find("panel").c.b, restColour.b);
    // The pressed look exists in the draw call alone: scale and colour of the element keep their
    // values, so there is nothing to restore on release.
    EXPECT_EQ(b.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(img.color(), ToVec4(Color::Hex(0x36A9F0)));

    Release(AtCentre());
    Draw();
    EXPECT_EQ(r.Find("panel").r, rest);

    // Locked: drawn dimmed.
    b.SetInteractable(false);
    Draw();
    EXPECT_LT(r.Find("panel").c.a, 255);
}

TEST_F(Drawing, FilledImagesShowTheirShare) {
    auto& bar = Element("Bar", nullptr, {400, 40});
    auto& img = bar.gameObject().AddComponent<UiImage>();
    img.type = UiImage::Type::Filled;
    img.fillAmount = 0.25f;
    Draw();
    ASSERT_EQ(r.Names(), (std::vector<std::string>{"clip", "rect", "unclip"}));
    // A straight fill draws the full rectangle behind a narrower clip: 0.25 * 400 = 100 wide,
    // starting at the image's left edge.
    EXPECT_EQ(r.calls[0].r, (Rect{340, 940, 100, 40})); // the left quarter
    EXPECT_EQ(r.calls[1].r, (Rect{340, 940, 400, 40}));
    img.fillReversed = true;
    Draw();
    // Reversed, the clip sits against the right edge: 340 + 400 - 100 = 640.
    EXPECT_EQ(r.calls[0].r, (Rect{640, 940, 100, 40}));
    img.fillMethod = UiImage::FillMethod::Radial360;
    Draw();
    // A radial fill is drawn as triangles and needs no clip.
    EXPECT_EQ(r.Names(), std::vector<std::string>{"geometry"});
    img.fillAmount = 0;
    Draw();
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(Drawing, ATurnedPanelIsDrawnTurned) {
    // A 400 x 100 raised button turned a quarter: 100 wide and 400 tall on screen, lip and face as triangles.
    auto& e = Element("Turned", nullptr, {400, 100});
    auto& img = e.gameObject().AddComponent<UiImage>();
    img.type = UiImage::Type::Sliced;
    img.cornerRadius = 20;
    img.bottomEdge = 10;
    e.transform().SetLocalEulerAngles({0, 0, 90});
    Draw();
    ASSERT_EQ(r.Names(), (std::vector<std::string>{"geometry", "geometry"}));
    EXPECT_NEAR(r.calls[0].r.w, 100, 1e-3);
    EXPECT_NEAR(r.calls[0].r.h, 400, 1e-3);
    EXPECT_NEAR(r.calls[0].r.center().x, 540, 1e-3);
    // The first shape is the whole button. The second leaves out the 10 of the lip: 100 - 10 = 90
    // wide, still starting at the left edge, 540 - 50 = 490.
    EXPECT_NEAR(r.calls[1].r.w, 90, 1e-3); // the face without its lip, which turned to the right
    EXPECT_NEAR(r.calls[1].r.x, 490, 1e-3);
}

TEST_F(Drawing, TextLinesSitWhereTheAlignmentPutsThem) {
    // 400 x 200 box centred on the canvas; size 40 gives 48-high lines; the window is half size.
    r.size = {540, 960};
    auto& box = Element("Box", nullptr, {400, 200});
    auto& t = box.gameObject().AddComponent<Text>();
    t.fontSize = 40;
    t.SetText("one\ntwo");
    struct Case {
        UiAnchor align;
        float firstTop; // canvas y of the first line's top
        HAlign h;
    };
    // Canvas y points up, so the box spans 860 to 1060. The two lines are 96 high together: their
    // top is at 1060, at 960 + 48 when centred, or at 860 + 96 when they rest on the bottom.
    for (Case c : {Case{UiAnchor::UpperLeft, 1060, HAlign::Left}, Case{UiAnchor::MiddleCenter, 960 + 48, HAlign::Center},
                   Case{UiAnchor::LowerRight, 860 + 96, HAlign::Right}}) {
        t.alignment = c.align;
        Draw();
        ASSERT_EQ(r.Names(), (std::vector<std::string>{"text one", "text two"}));
        // Screen y points down, hence the subtraction from 1920, and the window is half size: a
        // top at 1060 lands at 430, and the second line, 48 lower on the canvas, at 454.
        EXPECT_FLOAT_EQ(r.calls[0].r.y, (1920 - c.firstTop) * 0.5f);
        EXPECT_FLOAT_EQ(r.calls[1].r.y, (1920 - c.firstTop + 48) * 0.5f);
        EXPECT_FLOAT_EQ(r.calls[0].r.h, 24);
        EXPECT_EQ(r.styles[0].hAlign, c.h);
        EXPECT_FLOAT_EQ(r.styles[0].size, 20); // drawn at the canvas scale
    }
}

TEST_F(Drawing, AnOverlayCanvasDrawsAndTakesPressesAboveItsParent) {
    auto& popupLayer = scene.CreateObject("PopupLayer", canvasObj);
    // The higher sorting order lifts this canvas above its parent's content, whatever the sibling
    // order says.
    popupLayer.AddComponent<Canvas>().sortingOrder = 5;
    Button& popup = MakeButton("Popup", {300, 300}, {0, 0}, &popupLayer);
    popup.gameObject().GetComponent<UiImage>()->SetColor(Color::Hex(0x00FF00));
    Button& below = MakeButton("Below", {600, 600}, {0, 0}); // a later sibling of the layer, yet under it
    below.gameObject().GetComponent<UiImage>()->SetColor(Color::Hex(0x0000FF));
    Draw();
    ASSERT_EQ(r.calls.size(), 2u); // each drawn once
    // The recording is in paint order, so the blue button comes first and the green popup lands on
    // top of it.
    EXPECT_EQ(r.calls[0].c, Color::Hex(0x0000FF));
    EXPECT_EQ(r.calls[1].c, Color::Hex(0x00FF00));
    // The centre lies inside both buttons, and the press goes to the one drawn on top.
    Tap(AtCentre());
    EXPECT_EQ(clicks, std::vector<std::string>{"Popup"});
}

} // namespace
} // namespace uitest
