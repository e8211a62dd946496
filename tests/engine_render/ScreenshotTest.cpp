#include "DemoField.h"

#include "engine/platform/App.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "support/TempFolder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

using namespace engine;

namespace {
const Rect kPanel{70, 60, 400, 120};
const Color kPanelFill = Color::Hex(0xFFF4E0);

Image LoadPng(const std::string& path) {
    Image img;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return img;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    img.width = c->w;
    img.height = c->h;
    img.rgba.resize(size_t(c->w) * size_t(c->h) * 4);
    for (int y = 0; y < c->h; ++y)
        std::memcpy(img.rgba.data() + size_t(y) * size_t(c->w) * 4, static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                    size_t(c->w) * 4);
    SDL_FreeSurface(c);
    return img;
}

int Diff(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
} // namespace

TEST(Screenshot, OffscreenFrameShowsTheFieldAndTheText) {
    const test_support::TempFolder folder("bulwark_render_shot");
    const std::string path = (folder / "shot.png").string();
    Scene scene;
    demo::BuildField(scene);
    AppOptions o;
    o.screenshotPath = path;
    o.screenshotFrames = 3;
    App app(scene, o);
    app.AddOverlay([](Renderer& r) {
        r.DrawPanel(kPanel, {.fill = kPanelFill, .radius = 24, .border = Color::Hex(0xE0B071), .borderWidth = 4,
                             .shadow = Color(0, 0, 0, 70)});
        r.DrawText("Wave 12", kPanel, {.size = 48, .color = Color::Hex(0x5A3A1A), .bold = true});
    });
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.framesRun(), 3u);
    ASSERT_TRUE(std::filesystem::exists(path));

    Image img = LoadPng(path);
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    // Not blank: many distinct colours across the picture.
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height; y += 7)
        for (int x = 0; x < img.width; x += 7) {
            Color c = img.At(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 50u);
    // The text: inside the panel some pixels are far from the panel's fill, and they sit in the middle.
    int textPixels = 0;
    for (int y = int(kPanel.y) + 10; y < int(kPanel.y + kPanel.h) - 10; ++y)
        for (int x = int(kPanel.x) + 10; x < int(kPanel.x + kPanel.w) - 10; ++x)
            if (Diff(img.At(x, y), kPanelFill) > 200) ++textPixels;
    EXPECT_GT(textPixels, 800);
    // Where the camera projects an enemy's body the picture shows the body's red, not the ground.
    Camera cam = scene.Find("Main Camera")->GetComponent<CameraView>()->camera();
    glm::vec3 p = cam.WorldToScreen({-2.4f, 0.3f, -1.5f}, {540, 960});
    Color body = img.At(int(p.x), int(p.y));
    EXPECT_GT(body.r, body.g + 40) << int(body.r) << "," << int(body.g) << "," << int(body.b);
    // The ground reaches behind the camera; cut at the near plane it still fills the bottom corners.
    for (int x : {3, 536}) {
        Color g = img.At(x, 955);
        EXPECT_GT(g.g, g.r + 20) << "x " << x << ": " << int(g.r) << "," << int(g.g) << "," << int(g.b);
        EXPECT_GT(g.g, g.b + 20) << "x " << x;
    }
}

TEST(Screenshot, EmptyClipHidesDrawingInsteadOfDisablingTheClip) {
    // SDL reads a zero-sized clip rect as "no clip"; a scroll view scrolled fully out must draw nothing.
    auto r = SdlRenderer::CreateOffscreen({64, 64});
    r->BeginFrame(Color::Black());
    r->PushClip({10, 10, 20, 20});
    r->PushClip({40, 40, 10, 10}); // no overlap with the outer clip
    r->FillRect({0, 0, 64, 64}, Color::White());
    r->PopClip();
    r->FillRect({0, 0, 64, 64}, Color(255, 0, 0));
    r->PopClip();
    Image img;
    ASSERT_TRUE(r->ReadPixels(img));
    r->EndFrame();
    EXPECT_EQ(img.At(5, 5), Color::Black());     // outside every clip
    EXPECT_EQ(img.At(45, 45), Color::Black());   // the empty clip drew nothing
    EXPECT_EQ(img.At(15, 15), Color(255, 0, 0)); // the outer clip works again after the pop
}

TEST(Screenshot, HeadlessMeasureIsCloseToTheRealFont) {
    auto real = SdlRenderer::CreateOffscreen({64, 64});
    NullRenderer null;
    const char* texts[] = {"Gold", "Upgrade attack speed", "Tap to continue", "1,234,567"};
    for (const char* t : texts) {
        for (float size : {20.0f, 40.0f}) {
            glm::vec2 a = real->MeasureText(t, size), b = null.MeasureText(t, size);
            EXPECT_GT(a.x, 0) << t;
            EXPECT_NEAR(b.x / a.x, 1.0f, 0.35f) << t << " at " << size;
            EXPECT_NEAR(b.y / a.y, 1.0f, 0.35f) << t << " at " << size;
        }
    }
    // Wrapping keeps every line inside the width and adds lines.
    const char* para = "Merge two turrets of the same level to build a stronger one";
    for (Renderer* r : {static_cast<Renderer*>(real.get()), static_cast<Renderer*>(&null)}) {
        glm::vec2 one = r->MeasureText(para, 24);
        glm::vec2 wrapped = r->MeasureText(para, 24, 200);
        EXPECT_LE(wrapped.x, 200);
        EXPECT_GE(wrapped.y, one.y * 3);
    }
}
