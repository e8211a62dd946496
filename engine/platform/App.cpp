// The frame loop on SDL2, or without any window.
#include "engine/platform/App.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlAudio.h"
#include "engine/render/CameraView.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/store/SettingsStore.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {
// The App constructed last. Each one remembers its predecessor in previous_, so Apps destroyed in
// reverse order hand the place back.
App* g_app = nullptr;

// Seconds on a monotonic clock, so a change of the system time cannot make a frame delta negative.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

// Picks the output: a screenshot path draws off-screen, headless gets the null renderer, and
// otherwise a window is opened. Failing to get a display, window or window renderer logs a warning
// and falls back to headless instead of throwing.
App::App(Scene& scene, AppOptions options) : scene_(scene), options_(std::move(options)) {
    options_.canvasSize = glm::max(options_.canvasSize, glm::ivec2(1));
    options_.windowSize = glm::max(options_.windowSize, glm::ivec2(1));
    // Draw sees a count of 1 on the first simulated frame, so a request for frame 0 is raised to
    // 1.
    options_.screenshotFrames = std::max(1, options_.screenshotFrames);
    if (!options_.screenshotPath.empty()) {
        // Off-screen: the software renderer on a plain surface needs no display at all.
        renderer_ = SdlRenderer::CreateOffscreen(options_.windowSize);
    } else if (!options_.headless) {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // touches arrive once, as finger events
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Warn("App: no display (", SDL_GetError(), "); running headless");
            options_.headless = true;
        } else {
            SDL_Window* w = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             options_.windowSize.x, options_.windowSize.y,
                                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!w) {
                Log::Warn("App: cannot open a window (", SDL_GetError(), "); running headless");
                options_.headless = true;
            } else {
                window_ = w;
                try {
                    renderer_ = SdlRenderer::CreateForWindow(w, options_.canvasSize, options_.vsync,
                                                             options_.softwareRenderer);
                } catch (const Error& e) {
                    Log::Warn("App: ", e.what(), "; running headless");
                    SDL_DestroyWindow(w);
                    // The rest of the class takes a non-null window_ to mean that a window, and
                    // its event handling, exists.
                    window_ = nullptr;
                    options_.headless = true;
                }
                // No sound card behind a virtual display (the offscreen and dummy drivers).
                std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
                if (window_ && driver != "offscreen" && driver != "dummy") {
                    audio_ = std::make_unique<SdlAudio>();
                    // The mixer is handed to the callback before the desktop build opens the
                    // device.
                    if (options_.sounds) options_.sounds(audio_->mixer());
#ifndef __EMSCRIPTEN__
                    audio_->Open();
#endif
                    SoundSink::SetCurrent(audio_.get());
                }
            }
        }
    }
    // From here on renderer_ is set, which Draw relies on when it dereferences it.
    if (!renderer_) renderer_ = std::make_unique<NullRenderer>(glm::vec2(options_.canvasSize));
    // Without a window Step does not sleep, so a measured delta would depend on how fast the
    // machine loops; a fixed one keeps each frame at 1/60 s.
    if (!window_ && options_.fixedDelta <= 0) options_.fixedDelta = 1.0f / 60.0f;
    Input::SetCanvasMapping({0, 0}, 1);
    previous_ = g_app;
    g_app = this;
    Renderer::SetCurrent(renderer_.get());
}

App::~App() {
    // Runs first, while the renderer and the audio still exist for the scene's quit handlers.
    Finish();
    // Clears the shared pointer only if it is still this App's renderer; another App may have
    // installed its own since.
    if (Renderer::Current() == renderer_.get()) Renderer::SetCurrent(nullptr);
    // The renderer goes before the window it draws into, and the audio below goes before the SDL
    // subsystems are shut down.
    renderer_.reset();
    if (window_) {
        if (&SoundSink::Current() == audio_.get()) SoundSink::SetCurrent(nullptr);
        audio_.reset();
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (g_app == this) g_app = previous_;
}

App* App::Current() { return g_app; }

void App::SetPaused(bool paused) {
    // Minimizing can report both a focus loss and a minimize; the repeat stops here, so the scene
    // hears of each change once.
    if (paused == paused_ || finished_) return;
    paused_ = paused;
    scene_.SendApplicationPause(paused);
    SettingsStore::Current().Flush();
    // The time spent paused is not a frame's delta.
    lastTime_ = -1;
}

void App::PollEvents() {
    if (!window_) return;
    SDL_Window* w = static_cast<SDL_Window*>(window_);
    // Map window coordinates to canvas pixels: high-DPI factor, then the letterbox origin.
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    if (auto* sr = dynamic_cast<SdlRenderer*>(renderer_.get())) {
        SDL_GetRendererOutputSize(SDL_GetRenderer(w), &ow, &oh);
        // Output pixels per window unit. A window 800 wide with an output of 1600 gives 2, so a
        // letterbox edge at pixel 100 sits at window coordinate 50.
        float dpi = float(ow) / float(std::max(1, ww));
        Rect vp = sr->RefreshViewport();
        Input::SetCanvasMapping({vp.x / dpi, vp.y / dpi}, dpi);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
#ifdef __EMSCRIPTEN__
        // Browsers hold sound back until the user interacts with the page, so the device is opened
        // at the first press.
        if (audio_ && !audio_->isOpen() && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN)) audio_->Open();
#endif
        switch (e.type) {
        // Only sets a flag: the rest of the queue is still drained, and Step then finishes the
        // App.
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
            case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from touches are skipped, as the finger cases below
            // already report them.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::WindowPress({float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::WindowRelease({float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::WindowMove({float(e.motion.x), float(e.motion.y)});
            break;
        // The first finger down is the pointer until it lifts; other fingers are ignored.
        case SDL_FINGERDOWN:
            // A negative fingerId_ means that no finger is down.
            if (fingerId_ < 0) {
                fingerId_ = int64_t(e.tfinger.fingerId);
                // SDL gives finger positions as fractions of the window, so 0.5 in a window 800
                // wide becomes 400.
                Input::WindowPress({e.tfinger.x * float(ww), e.tfinger.y * float(wh)});
            }
            break;
        case SDL_FINGERMOTION:
            if (int64_t(e.tfinger.fingerId) == fingerId_)
                Input::WindowMove({e.tfinger.x * float(ww), e.tfinger.y * float(wh)});
            break;
        case SDL_FINGERUP:
            if (int64_t(e.tfinger.fingerId) == fingerId_) {
                // Frees the pointer for the next finger that goes down; fingers already resting on
                // the screen do not take over.
                fingerId_ = -1;
                Input::WindowRelease({e.tfinger.x * float(ww), e.tfinger.y * float(wh)});
            }
            break;
        default: break;
        }
    }
}

void App::Draw() {
    Renderer& r = *renderer_;
    CameraView* main = nullptr;
    if (auto* rs = scene_.FindSystem<RenderSystem>()) main = rs->mainCamera();
    // A scene without a render system or main camera still gets a cleared frame, in the colour
    // from the options.
    r.BeginFrame(main ? main->clearColor : options_.clearColor);
    if (auto* rs = scene_.FindSystem<RenderSystem>()) rs->DrawMain(r);
    for (auto& hook : overlays_) hook(r);
    // Taken after the scene and overlays are drawn and before the frame ends, so the picture holds
    // both.
    if (!options_.screenshotPath.empty() && frames_ == uint64_t(options_.screenshotFrames)) {
        if (r.SavePNG(options_.screenshotPath)) {
            Log::Info("Screenshot written to ", options_.screenshotPath);
        } else {
            screenshotFailed_ = true;
        }
        // Quits whether or not the file was written; the failure reaches the caller through Run's
        // return value.
        quitRequested_ = true;
    }
    r.EndFrame();
}

// Runs one frame: events, frame hooks, simulation, drawing, then pacing. Returns false once the
// App has finished, and again on each later call.
bool App::Step() {
    if (finished_) return false;
    double frameStart = Now();
    PollEvents();
    // A quit seen while polling skips the hooks, the simulation and the drawing.
    if (!quitRequested_) {
        for (auto& hook : frameHooks_) hook();
        float dt = options_.fixedDelta;
        if (dt <= 0) {
            // Without a previous time, at the start or after a pause change, the frame gets its
            // nominal length: 1/60 s at a maxFps of 60.
            dt = lastTime_ < 0 ? 1.0f / std::max(1.0f, options_.maxFps) : float(frameStart - lastTime_);
        }
        lastTime_ = frameStart;
        // A paused App still draws, but its frames do not count towards maxFrames or the
        // screenshot frame.
        if (!paused_) {
            scene_.Frame(dt);
            ++frames_;
        }
        Draw();
        SettingsStore::Current().Flush();
        if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) quitRequested_ = true;
    }
    if (quitRequested_) {
        Finish();
        return false;
    }
#ifndef __EMSCRIPTEN__ // the browser's frame callback paces the frames
    if (window_) {
        // Cap real-time frames (vsync may already hold us); sleep longer while paused.
        double budget = paused_ ? 0.05 : 1.0 / double(std::max(1.0f, options_.maxFps));
        double left = budget - (Now() - frameStart);
        // Remainders of half a millisecond or less are not worth a sleep.
        if (left > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
#endif
    return true;
}

// Blocks until the App finishes; the result serves as an exit code, 1 when the screenshot could
// not be written.
int App::Run() {
    while (Step()) {
    }
    return screenshotFailed_ ? 1 : 0;
}

#ifdef __EMSCRIPTEN__
namespace {
// Touches straight from the page in CSS pixels of the canvas, which are the window's coordinates: the
// first finger down is the pointer until it lifts.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    // Points at the App's fingerId_, so the choice of pointer finger lasts from one callback to
    // the next.
    auto& finger = *static_cast<int64_t*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists the other touches as well; only those that changed belong to this
        // callback.
        if (!t.isChanged) continue;
        const glm::vec2 p{float(t.targetX), float(t.targetY)};
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && finger < 0) {
            finger = t.identifier;
            Input::WindowPress(p);
        } else if (t.identifier == finger && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            Input::WindowMove(p);
        } else if (t.identifier == finger && type != EMSCRIPTEN_EVENT_TOUCHSTART) {
            finger = -1;
            Input::WindowRelease(p);
        }
    }
    return true; // no scrolling, zooming or emulated mouse events
}
} // namespace

void App::RunInBrowser(std::function<void()> onEnd) {
    // Kept in the App because this function returns before the loop has run. The App must
    // therefore outlive the loop and the callbacks registered below, which hold its address.
    browserEnd_ = std::move(onEnd);
    // SDL's finger events land off the touched point in the page (a touch at 82% of the canvas height
    // arrived at 89%, in Chromium); the page's touch events are read directly instead.
    SDL_EventState(SDL_FINGERDOWN, SDL_IGNORE);
    SDL_EventState(SDL_FINGERUP, SDL_IGNORE);
    SDL_EventState(SDL_FINGERMOTION, SDL_IGNORE);
    emscripten_set_touchstart_callback("#canvas", &fingerId_, true, OnTouch);
    emscripten_set_touchmove_callback("#canvas", &fingerId_, true, OnTouch);
    emscripten_set_touchend_callback("#canvas", &fingerId_, true, OnTouch);
    emscripten_set_touchcancel_callback("#canvas", &fingerId_, true, OnTouch);
    // Browsers stop frame callbacks for a hidden page, so the pause has to come from this event
    // rather than from Step.
    emscripten_set_visibilitychange_callback(
        this, false, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
            static_cast<App*>(self)->SetPaused(e->hidden != 0);
            return false;
        });
    // No further frame may come once the page unloads, so the App finishes here; if Step already
    // did so, this does nothing.
    emscripten_set_beforeunload_callback(this, [](int, const void*, void* self) -> const char* {
        static_cast<App*>(self)->Finish();
        return nullptr; // no "leave this page?" question
    });
    // A rate of 0 lets the browser's animation frames drive Step, and the final false makes the
    // call return instead of simulating an endless loop.
    emscripten_set_main_loop_arg(
        [](void* self) {
            App* app = static_cast<App*>(self);
            if (app->Step()) return;
            // Stops the loop before the end callback, so neither Step nor the callback is run
            // again.
            emscripten_cancel_main_loop();
            if (app->browserEnd_) app->browserEnd_();
        },
        this, 0, false);
}
#else
// Outside the browser this blocks for the whole run and then calls onEnd, so callers can use one
// entry point for both.
void App::RunInBrowser(std::function<void()> onEnd) {
    Run();
    if (onEnd) onEnd();
}
#endif

void App::Finish() {
    if (finished_) return;
    // Set before the scene is told, so a quit handler that leads back here or to SetPaused has no
    // further effect.
    finished_ = true;
    scene_.SendApplicationQuit();
    // Comes after the quit handlers so that settings they change are written too.
    SettingsStore::Current().Flush();
}

} // namespace engine
