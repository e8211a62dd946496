/*
 * Turns the flags of the play command into options for the app, the autoplayer and the simulated
 * adverts, then runs one scene until the app stops and returns its exit code. Stray arguments, an
 * unknown panel name and inconsistent tables are refused before the save store is opened. Store,
 * services, scene and app are created in that order and destroyed in reverse, because the scene
 * relies on the first two until its end. Speed, the opened panel and the autoplayer are attached
 * to the app as frame hooks.
 */
#include "app/Commands.h"

#include "content/Autoplayer.h"
#include "content/Demo.h"
#include "content/GameSounds.h"
#include "content/PanelOpeners.h"
#include "content/PlayScene.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/resources/Resources.h"
#include "engine/services/DesktopServices.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/data/UI_Config.h"
#include "game/data/Validator.h"
#include "game/ui/UIManager.h"

#include <cstdlib>
#include <iostream>
#include <memory>

namespace app {
namespace {
// An empty second field marks a switch, and a word there names the value the flag takes. The
// defaults in these texts are repeated where Play reads the flags, so both places have to change
// together.
engine::CommandLine PlayFlags() {
    return engine::CommandLine({
        {"headless", "", "no window; frames run with a fixed delta as fast as the CPU allows"},
        {"demo", "", "show the interface toolkit over the field instead of the game"},
        {"frames", "N", "stop after N frames"},
        {"screenshot", "FILE", "render off-screen and write a PNG after --frames frames"},
        {"open", "NAME", "open the panel NAME (UI_Gain, ...) as its button would, once the main screen is up"},
        {"fixed-delta", "S", "seconds per frame of a headless run (default 1/60)"},
        {"seed", "N", "seed of the game's random numbers"},
        {"assets", "DIR", "the assets folder (default: assets next to the executable, or $BULWARK_ASSETS)"},
        {"data-dir", "DIR", "where the save store lives (default $XDG_DATA_HOME/bulwark)"},
        {"autoplay", "", "a built-in player plays through the pointer, one line per level (the default without a display)"},
        {"levels", "N", "with --autoplay: stop after N levels played, each try counted (default 20)"},
        {"festival", "", "with --autoplay: enter the festival once it is offered and count festival levels only"},
        {"speed", "X", "0.1..20: multiplies the engine's time scale (default 1)"},
        {"ad-latency", "S", "seconds a simulated advert takes to load (default 1)"},
        {"ad-fill-rate", "P", "0..1: chance that a simulated advert loads (default 1)"},
        {"ad-failure-rate", "P", "0..1: chance that showing a simulated advert fails (default 0)"},
        {"ad-countdown", "S", "seconds a simulated advert runs before it pays (default 5)"},
        {"help", "", "show this help"},
    });
}
// The game uses table records unchecked: a table the validator finds fault with would play wrong or hang,
// so it is refused before anything starts.
void RefuseInconsistentTables() {
    game::UI_Config::LoadTables();
    const auto problems = game::Validator::CheckRegistry();
    // Cleared before the result is looked at, so the check leaves no tables loaded whether it
    // passes or throws.
    game::UI_Config::ClearTables();
    if (problems.empty()) return;
    std::string msg = "the configuration tables in \"" + engine::Resources::Root() + "\" have " +
                      std::to_string(problems.size()) + " problem(s) (bulwark validate lists them all):";
    // The message lists 20 problems at most: with 25 the heading still says 25, followed by the
    // first 20 and a line of dots.
    for (size_t i = 0; i < problems.size() && i < 20; ++i) msg += "\n  " + problems[i];
    if (problems.size() > 20) msg += "\n  ...";
    throw engine::Error(msg);
}
} // namespace

int Play(const std::vector<std::string>& args) {
    engine::CommandLine cl = PlayFlags();
    cl.Parse(args);
    if (cl.Has("help")) {
        std::cout << "usage: bulwark play [FLAGS]\n\n" << cl.Help();
        return 0;
    }
    if (!cl.positional().empty()) throw engine::Error("play takes no argument \"" + cl.positional()[0] + "\"");

    // Stays null without --open. Looking the name up this early makes a misspelt panel fail before
    // a store or scene exists.
    const content::PanelOpener* opener = nullptr;
    if (auto name = cl.Get("open")) {
        opener = content::PanelOpeners::Find(*name);
        if (!opener)
            throw engine::Error("--open: no panel \"" + *name + "\" (known: " + content::PanelOpeners::Names() + ")");
    }
    // The root has to be set before the table check, so that the check covers the folder the game
    // will then use.
    if (auto dir = cl.Get("assets")) engine::Resources::SetRoot(*dir);
    RefuseInconsistentTables();
    if (cl.Has("seed")) engine::Random::Shared().Seed(static_cast<uint64_t>(cl.GetInt("seed", 0, 0, INT64_MAX)));

    engine::AppOptions options;
    options.title = kGameTitle;
    options.headless = cl.Has("headless");
    options.sounds = content::GameSounds::Load;
    // The default 0 lies outside the accepted range and stands for a flag that was not given. A
    // headless run replaces it with 1/60 further down.
    options.fixedDelta = static_cast<float>(cl.GetDouble("fixed-delta", 0, 0.001, 1.0));
    options.maxFrames = static_cast<uint64_t>(cl.GetInt("frames", 0, 1, 100000000));
    // With a screenshot, --frames says when the picture is taken instead of when to stop. For
    // --frames 120 screenshotFrames is 120 and maxFrames goes back to 0; without the flag the
    // picture comes after 1 frame.
    if (auto shot = cl.Get("screenshot")) {
        options.screenshotPath = *shot;
        options.screenshotFrames = static_cast<int>(cl.GetInt("frames", 1, 1, 100000000));
        options.maxFrames = 0;
    }
    // Without a display there is nobody to play: the built-in player takes over (never for a picture or
    // a panel opened to be looked at).
    const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    // --demo rules the built-in player out, and an explicit --autoplay wins over --open and
    // --screenshot. Only the automatic choice gives way to those two.
    const bool autoplay = !cl.Has("demo") && (cl.Has("autoplay") || (noDisplay && options.screenshotPath.empty() && !opener));
    if (autoplay && noDisplay) options.headless = true;
    // Has to follow the line above, which may just have made the run headless.
    if (options.headless && options.fixedDelta == 0) options.fixedDelta = 1.0f / 60.0f;
    const float speed = static_cast<float>(cl.GetDouble("speed", 1, 0.1, 20));
    content::AutoplayOptions autoplayOptions;
    autoplayOptions.levels = static_cast<int>(cl.GetInt("levels", 20, 0, 1000000));
    autoplayOptions.festivalOnly = cl.Has("festival");

    const std::filesystem::path dataDir = cl.Has("data-dir") ? std::filesystem::path(*cl.Get("data-dir"))
                                                             : engine::SqliteSettingsStore::DefaultDataDir(kDataFolder);
    // Declared outside the scene's block so that settings can still be saved while the scene is
    // torn down.
    engine::SqliteSettingsStore store(dataDir);
    engine::SettingsStore::SetCurrent(&store);
    engine::SimulatedAdvertSettings adverts;
    adverts.loadLatencySeconds = static_cast<float>(cl.GetDouble("ad-latency", 1, 0, 600));
    adverts.fillRate = static_cast<float>(cl.GetDouble("ad-fill-rate", 1, 0, 1));
    adverts.failureRate = static_cast<float>(cl.GetDouble("ad-failure-rate", 0, 0, 1));
    adverts.countdownSeconds = static_cast<float>(cl.GetDouble("ad-countdown", 5, 0, 600));
    // Outlives the scene: the advert platform and the analytics files are used until its last frame.
    engine::DesktopServices services(dataDir, adverts);
    int code = 0;
    {
        engine::Scene scene;
        // False only for a headless run without a screenshot, where nobody will see the scene.
        const bool looks = !options.headless || !options.screenshotPath.empty();
        if (cl.Has("demo"))
            content::BuildDemoScene(scene, looks);
        else
            content::BuildPlayScene(scene, looks);
        engine::App app(scene, options);
        // The interface is drawn over the field, every canvas in its order.
        app.AddOverlay([&scene](engine::Renderer& r) { engine::EventSystem::Of(scene).DrawAll(r); });
        // The game sets the scale to 0 and back to 1 around an advert: only its running value is multiplied.
        if (speed != 1)
            app.AddFrameHook([speed] {
                // Only a scale of exactly 1 is replaced. At speed 3 a pause at 0 is left alone,
                // and when the game returns to 1 the next call of the hook makes it 3 again.
                if (engine::Time::timeScale() == 1.0f) engine::Time::SetTimeScale(speed);
            });
        if (opener)
            app.AddFrameHook([opener, since = -1.0, done = false]() mutable {
                engine::GameObject* main = game::UIManager::GetUi(game::UIID::UI_Main);
                if (done || !main || !main->activeInHierarchy()) return;
                // Unscaled time keeps the settling delay the same whatever --speed is, and lets it
                // pass even while the time scale is 0.
                const double now = engine::Time::unscaledTime();
                if (since < 0) since = now;
                if (now - since < content::PanelOpeners::kMainSettleSeconds) return;
                done = true;
                content::PanelOpeners::OpenAlone(*opener);
            });
        // Declared outside the if because the hook refers to this pointer during Run and the
        // summary is printed after it. It stays null when nobody plays automatically.
        std::unique_ptr<content::Autoplayer> player;
        if (autoplay) {
            player = std::make_unique<content::Autoplayer>(autoplayOptions);
            app.AddFrameHook([&player, &app] {
                player->Frame();
                if (player->finished()) app.Quit();
            });
        }
        code = app.Run();
        if (player) player->PrintSummary();
    }
    // Runs after the scene's block has closed, so the last changes of its teardown reach the disk.
    // The current pointer is then cleared while the store still exists.
    store.Flush();
    engine::SettingsStore::SetCurrent(nullptr);
    return code;
}

} // namespace app
