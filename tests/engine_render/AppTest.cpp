#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/store/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
/// Counts flushes and what the scene had done at each one.
class CountingStore final : public SettingsStore {
public:
    int GetInt(const std::string& k, int d) const override { return mem.GetInt(k, d); }
    float GetFloat(const std::string& k, float d) const override { return mem.GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override { return mem.GetString(k, d); }
    void SetInt(const std::string& k, int v) override { mem.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { mem.SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { mem.SetString(k, v); }
    bool HasKey(const std::string& k) const override { return mem.HasKey(k); }
    void DeleteKey(const std::string& k) override { mem.DeleteKey(k); }
    void DeleteAll() override { mem.DeleteAll(); }
    void Flush() override { ++flushes; }
    MemorySettingsStore mem;
    int flushes = 0;
};

struct Recorder : Behaviour {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Update() override { log->push_back("update"); }
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

struct AppFixture : ::testing::Test {
    void SetUp() override { SettingsStore::SetCurrent(&store); }
    void TearDown() override { SettingsStore::SetCurrent(nullptr); }
    CountingStore store;
};
} // namespace

TEST_F(AppFixture, HeadlessRunsFixedFramesPausesAndQuitsOnce) {
    std::vector<std::string> log;
    Scene scene;
    scene.CreateObject("r").AddComponent<Recorder>(&log);
    AppOptions o;
    o.headless = true;
    o.fixedDelta = 0.05f;
    App app(scene, o);
    EXPECT_FALSE(app.hasWindow());
    EXPECT_FALSE(app.renderer().drawsPixels());
    ASSERT_TRUE(app.Step());
    ASSERT_TRUE(app.Step());
    EXPECT_NEAR(scene.time().unscaledTime, 0.1, 1e-6);
    app.SetPaused(true);
    app.SetPaused(true); // repeated: delivered once
    ASSERT_TRUE(app.Step()); // paused: no frame for the scene
    app.SetPaused(false);
    ASSERT_TRUE(app.Step());
    app.Quit();
    EXPECT_FALSE(app.Step());
    EXPECT_FALSE(app.Step());
    EXPECT_EQ(app.framesRun(), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "pause", "resume", "update", "quit"}));
    // After each of the 4 loop frames, at the pause, at the resume and at the quit.
    EXPECT_EQ(store.flushes, 4 + 2 + 1);
}

TEST_F(AppFixture, MaxFramesEndsTheRun) {
    Scene scene;
    AppOptions o;
    o.headless = true;
    o.maxFrames = 12;
    App app(scene, o);
    int overlays = 0;
    app.AddOverlay([&](Renderer& r) {
        ++overlays;
        EXPECT_EQ(r.ScreenSize(), glm::vec2(540, 960));
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.framesRun(), 12u);
    EXPECT_EQ(overlays, 12);
    EXPECT_NEAR(scene.time().unscaledTime, 12.0 / 60.0, 1e-6);
}

TEST_F(AppFixture, ScreenshotToAnUnwritablePathFailsTheRun) {
    Scene scene;
    AppOptions o;
    o.screenshotPath = "/nonexistent-dir/shot.png";
    App app(scene, o);
    EXPECT_EQ(app.Run(), 1);
}

TEST(Platform, LanguageNamesFromLocales) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"}, {"zh_CN.UTF-8", "Chinese"}, {"ja_JP", "Japanese"}, {"ko_KR.UTF-8", "Korean"},
        {"de_DE@euro", "German"},   {"pt-BR", "Portuguese"},    {"C", "English"},      {"POSIX", "English"},
        {"C.UTF-8", "English"},     {"", "English"},            {"xx_YY", "Unknown"}};
    for (auto [loc, name] : cases) EXPECT_EQ(Platform::LanguageFromLocale(loc), name) << loc;
}

TEST(Platform, OnlyWebAddressesAreOpenedAndVolumeStaysInRange) {
    Platform::OpenURL("https://example.org/rate");
    Platform::OpenURL("file:///etc/passwd");
    EXPECT_EQ(Platform::lastOpenedURL(), "https://example.org/rate");
    // In-range values are kept as they are, out-of-range ones clamped, a NaN silences: each case follows
    // one that left another value behind, so a setter that ignores its input fails.
    const std::pair<float, float> volumes[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {0.6f, 0.6f}, {7.0f, 1.0f},
                                               {std::nanf(""), 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (auto [set, kept] : volumes) {
        Platform::SetMasterVolume(set);
        EXPECT_EQ(Platform::GetMasterVolume(), kept) << "set " << set;
    }
    Platform::SetMasterVolume(1);
}

TEST(AppWindow, WiderWindowLetterboxesTheCanvasAndMapsThePointer) {
    // A real window on SDL's virtual display: the drawing area keeps the portrait aspect, centred. It
    // runs in a child process that ends with _exit, because the system libraries behind SDL's video
    // (D-Bus, udev) leave allocations that the leak checker would report at exit.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        int code = 0;
        {
            Scene scene;
            AppOptions o;
            o.windowSize = {800, 960};
            o.softwareRenderer = true;
            App app(scene, o);
            if (!app.hasWindow()) _exit(77);
            glm::vec2 size{0.0f};
            Image img;
            app.AddOverlay([&](Renderer& r) {
                size = r.ScreenSize();
                r.FillCircle({270, 480}, 60, Color(250, 20, 20));
                r.ReadPixels(img);
            });
            if (!app.Step()) code |= 1;
            if (size != glm::vec2(540, 960)) code |= 2;
            // Shapes reach the window's pixels (drawn straight into its framebuffer by our filler).
            if (img.At(270, 480) != Color(250, 20, 20) || img.At(270, 300) == Color(250, 20, 20)) code |= 16;
            Input::Reset();
            Input::WindowPress({130 + 40, 300}); // 130 px of bar on each side
            if (!app.Step()) code |= 1;
            if (!Input::GetPointerDown()) code |= 4;
            if (Input::pointerPosition() != glm::vec2(40, 300)) code |= 8;
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "SDL has no offscreen video driver here";
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "the app stopped";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "drawing area is not 540x960";
    EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "press not seen";
    EXPECT_EQ(WEXITSTATUS(status) & 8, 0) << "press not mapped into the canvas";
    EXPECT_EQ(WEXITSTATUS(status) & 16, 0) << "shapes not drawn into the window";
}
