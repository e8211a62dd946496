// The application loop: a window in real time, or headless with a fixed step, around one scene.
#pragma once
#include "engine/core/Scene.h"
#include "engine/platform/AudioMixer.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// How App runs. The command line of app/ fills it.
struct AppOptions {
    bool headless = false;           ///< no window, nothing drawn (the null renderer)
    float fixedDelta = 0;            ///< seconds per frame; 0 = real time with a window, 1/60 otherwise
    std::string screenshotPath;      ///< when set: draw off-screen, save a PNG after screenshotFrames, stop
    int screenshotFrames = 1;        ///< frames to run before the screenshot (at least 1)
    glm::ivec2 windowSize{540, 960}; ///< initial window (and off-screen picture) size in pixels
    glm::ivec2 canvasSize{540, 960}; ///< the aspect the drawing area keeps (letterboxed)
    uint64_t maxFrames = 0;          ///< stop after this many frames; 0 = until Quit or the window closes
    std::string title;               ///< the window's title (the app names itself)
    bool vsync = true;
    float maxFps = 60;               ///< real-time frames are capped at this rate
    bool softwareRenderer = false;   ///< force SDL's software renderer in the window
    Color clearColor = Color::Hex(0x8FD3F4); ///< behind everything when no camera clears
    /// Fills the mixer with the game's sounds when a window with an audio device is used; headless
    /// and off-screen runs never call it and stay silent.
    std::function<void(AudioMixer&)> sounds;
};

class SdlAudio;

/// Owns the window and the renderer, feeds pointer events to Input, and per frame: events -> scene
/// frame -> field through the main camera -> overlays (the interface) -> screenshot -> present ->
/// settings store flush. Window minimise or focus loss pauses (Scene::SendApplicationPause(true), frames
/// stop), restore resumes; closing the window or Quit ends with Scene::SendApplicationQuit. The store is
/// flushed after every frame and on pause and quit. Without a display a windowed App runs headless.
/// With a window it plays the game's sounds through SdlAudio as the current SoundSink; in a browser the
/// device opens at the first press, as browsers let a page start sound only after a gesture.
class App {
public:
    /// Throws engine::Error when SDL cannot make the off-screen renderer of a screenshot run.
    App(Scene& scene, AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Runs frames until Quit, the window closes, maxFrames or the screenshot. Returns the exit code:
    /// 0, or 1 when the screenshot could not be written.
    int Run();
    /// In the browser: frames run from the page's frame callback and this returns at once. Hiding the
    /// page pauses and showing it resumes; leaving the page quits. `onEnd` runs after the last frame.
    void RunInBrowser(std::function<void()> onEnd = {});
    /// One frame (events, scene, drawing, flush). False once the app is quitting.
    bool Step();
    /// Ends the loop after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitting() const { return quitRequested_; }

    using DrawHook = std::function<void(Renderer&)>;
    /// Adds a drawing step after the field (the interface canvas); hooks run in the order added.
    void AddOverlay(DrawHook hook) { overlays_.push_back(std::move(hook)); }
    /// Runs at the start of every frame, before the scene's frame (the autoplayer, the network watch).
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    Renderer& renderer() { return *renderer_; }
    Scene& scene() { return scene_; }
    const AppOptions& options() const { return options_; }
    bool hasWindow() const { return window_ != nullptr; }
    bool paused() const { return paused_; }
    uint64_t framesRun() const { return frames_; }
    /// Delivers pause or resume as the platform would (minimise/restore); repeated values are ignored.
    void SetPaused(bool paused);

    /// The running app; nullptr when none.
    static App* Current();

private:
    void PollEvents();
    void Draw();
    void Finish();

    Scene& scene_;
    AppOptions options_;
    std::unique_ptr<Renderer> renderer_;
    void* window_ = nullptr; ///< SDL_Window, kept out of this header
    std::vector<DrawHook> overlays_;
    std::vector<std::function<void()>> frameHooks_;
    bool quitRequested_ = false;
    bool finished_ = false;
    bool paused_ = false;
    bool screenshotFailed_ = false;
    uint64_t frames_ = 0;
    double lastTime_ = -1;
    int64_t fingerId_ = -1;
    App* previous_ = nullptr;
    std::function<void()> browserEnd_;
    std::unique_ptr<SdlAudio> audio_; ///< the sound sink while a window plays sound
};

} // namespace engine
