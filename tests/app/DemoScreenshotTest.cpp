/*
 * Runs the demo scene through the app twice: once saving a frame as a PNG, once headless while
 * collecting log messages. The first run reads the image back and judges it by size, colour
 * variety and the title band; the second fails once for each message of level Warning or above.
 * Settings store and log sink are set through static calls, so both tests install them before the
 * scene is built and replace them once it is gone.
 */
#include "content/Demo.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "engine/resources/Resources.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "support/TempFolder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {
struct Pixels {
    SDL_Surface* s = nullptr;
    explicit Pixels(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (raw) {
            // Whatever format the PNG loads in, each pixel becomes four bytes here, which lets At
            // read it as one uint32_t.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Pixels() {
        if (s) SDL_FreeSurface(s);
    }
    // Needs a loaded surface and x, y inside it. The pitch counts bytes, so a 540-pixel row
    // without padding has pitch 2160 and each y steps over 540 values.
    uint32_t At(int x, int y) const {
        return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    }
};
} // namespace

TEST(DemoScreenshot, OffscreenFrameShowsTheFieldThePanelAndItsTexts) {
    engine::Resources::SetRoot(BULWARK_ASSETS_DIR);
    engine::MemorySettingsStore store;
    engine::SettingsStore::SetCurrent(&store);
    const test_support::TempFolder folder("bulwark_demo_shot");
    const std::string path = (folder / "demo.png").string();
    {
        engine::Scene scene;
        content::BuildDemoScene(scene, true);
        engine::AppOptions options;
        options.screenshotPath = path;
        options.screenshotFrames = 20;
        engine::App app(scene, options);
        app.AddOverlay([&scene](engine::Renderer& r) { engine::EventSystem::Of(scene).DrawAll(r); });
        ASSERT_EQ(app.Run(), 0);
    }
    engine::SettingsStore::SetCurrent(nullptr);

    Pixels png(path);
    ASSERT_NE(png.s, nullptr) << "no PNG at " << path;
    EXPECT_EQ(png.s->w, 540);
    EXPECT_EQ(png.s->h, 960);
    std::set<uint32_t> colours;
    // Every seventh pixel both ways gives 78 x 138 = 10764 samples, enough to count colours
    // without visiting the whole frame.
    for (int y = 0; y < png.s->h; y += 7)
        for (int x = 0; x < png.s->w; x += 7) colours.insert(png.At(x, y));
    EXPECT_GT(colours.size(), 50u) << "the frame is nearly blank";

    // The title text is white with an outline over the sky and grass: its band must hold pixels that
    // differ from the plain background at the band's edge.
    const uint32_t background = png.At(5, 50);
    int differing = 0;
    // The band is 200 x 50 = 10000 pixels, so over a tenth of it must differ.
    for (int y = 25; y < 75; ++y)
        for (int x = 170; x < 370; ++x) differing += png.At(x, y) != background;
    EXPECT_GT(differing, 1000) << "the title text did not draw";
}

TEST(DemoScreenshot, TheSceneRunsWithoutWarnings) {
    // Every sprite and table the showcase and its field use is there: nothing is reported missing.
    engine::Resources::SetRoot(BULWARK_ASSETS_DIR);
    engine::MemorySettingsStore store;
    engine::SettingsStore::SetCurrent(&store);
    std::vector<std::string> problems;
    // The sink holds problems by reference, so the former sink must return before that vector
    // goes.
    auto previous = engine::Log::SetSink([&problems](engine::LogLevel level, const std::string& text) {
        if (level >= engine::LogLevel::Warning) problems.push_back(text);
    });
    int code = -1;
    {
        engine::Scene scene;
        content::BuildDemoScene(scene, true);
        engine::AppOptions options;
        options.headless = true;
        options.maxFrames = 90; // long enough for the board to set up its buy turret
        engine::App app(scene, options);
        code = app.Run();
    }
    engine::Log::SetSink(previous);
    engine::SettingsStore::SetCurrent(nullptr);
    EXPECT_EQ(code, 0);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}
