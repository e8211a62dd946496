/*
 * Measures the CPU cost of the game with three benchmarks, chosen by the first positional
 * argument. Battle runs simulated fights at several enemy counts, game lets the autoplayer play
 * the real scene without a window, and render draws the demo scene with the software renderer. The
 * game and render runs install their own settings store as the process-wide current one before
 * building a scene and clear it once the scene is destroyed, so they must run one after another.
 * Repeated battle and game runs are reduced to a best and a median, and the figures go to standard
 * output.
 */
#include "app/Commands.h"

#include "content/Autoplayer.h"
#include "content/BenchBattle.h"
#include "content/Demo.h"
#include "content/PlayScene.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "engine/render/RenderBenchmark.h"
#include "engine/services/DesktopServices.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/battle/Enemy.h"
#include "game/battle/GameTra.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace app {
namespace {
// The demo scene (field, panel, animations) with `enemies` standing enemies spread over the field.
int BenchRender(int enemies, int frames) {
    // Kept in memory, so the run neither reads nor changes a save on disk. It is declared outside
    // the inner block so that it outlives the scene.
    engine::MemorySettingsStore store;
    engine::SettingsStore::SetCurrent(&store);
    // The fixed seed repeats the same enemy positions from run to run, which keeps the timings
    // comparable.
    engine::Random::Shared().Seed(7);
    engine::RenderBenchmark::Result r;
    {
        engine::Scene scene;
        content::BuildDemoScene(scene, true);
        // This frame runs before GameTra::instance is read and stays outside the measured ones.
        scene.Frame(1.0f / 60.0f);
        engine::GameObject* anchor = game::GameTra::instance ? game::GameTra::instance->m_Enemy_Tra : nullptr;
        for (int i = 0; i < enemies; ++i) {
            const char* kinds[] = {"Prefabs/Enemy/Enemy_1", "Prefabs/Enemy/Enemy_2", "Prefabs/Enemy/Enemy_3"};
            // The index cycles through the three prefabs: 200 enemies become 67, 67 and 66 of
            // them.
            engine::GameObject& e = scene.Instantiate(kinds[i % 3], anchor);
            // Values in braces are evaluated left to right, so x is drawn before z and the seed
            // fixes both.
            e.transform().SetPosition({engine::Random::Shared().Range(-2.5f, 2.5f), 0.5f,
                                       engine::Random::Shared().Range(-5.5f, 6.0f)});
            // Standing still keeps the count fixed: walking ones would reach the wall and end the level.
            if (auto* walker = e.GetComponent<game::Enemy>()) walker->SetEnabled(false);
        }
        r = engine::RenderBenchmark::Run(scene, frames, {540, 960},
                                         [&scene](engine::Renderer& rr) { engine::EventSystem::Of(scene).DrawAll(rr); });
        std::printf("render: demo scene at 540x960 on the software renderer, %d enemies, %d frames\n", enemies, r.frames);
        std::printf("  %.3f ms CPU per frame (drawing %.3f ms), %d triangles in the last frame\n", r.cpuMsPerFrame,
                    r.drawMsPerFrame, r.lastFrame.trianglesDrawn);
    }
    // The scene is gone by now. The pointer is cleared before the local store dies, or it would be
    // left dangling.
    engine::SettingsStore::SetCurrent(nullptr);
    return 0;
}
struct GameRun {
    double simulatedSeconds = 0; ///< frames x the fixed delta
    double cpuSeconds = 0;       ///< of the frames after the first
    double startupMs = 0;        ///< wall time from opening the store to the end of the first frame
    // Like cpuSeconds, the frame and layout pass counts leave out the first frame, which is
    // charged to startupMs instead.
    uint64_t frames = 0;
    uint64_t layoutPasses = 0;
    content::AutoplaySummary summary;
};

// The real game as `play --autoplay --headless` runs it, on a fresh save in a temporary folder.
GameRun BenchGameRun(int levels, uint64_t seed, int run) {
    namespace fs = std::filesystem;
    // The process id and the run number keep simultaneous benchmarks and successive runs apart, as
    // in bulwark-bench-4242-0.
    const fs::path dir =
        fs::temp_directory_path() / ("bulwark-bench-" + std::to_string(getpid()) + "-" + std::to_string(run));
    // A folder left by an earlier process with the same id would bring an old save along, so it
    // goes first. This overload throws on failure, which ends the benchmark.
    fs::remove_all(dir);
    fs::create_directories(dir);
    GameRun out;
    // The save file is made first, untimed: creating it waits on the disk, which a start-up measure on
    // a shared machine should not. The game then starts on an existing empty save.
    { engine::SqliteSettingsStore made(dir); }
    {
        const auto wallStart = std::chrono::steady_clock::now();
        // Seeding again for each run starts them all from the same random sequence; without it a
        // later run would carry on where the previous one stopped.
        engine::Random::Shared().Seed(seed);
        engine::SqliteSettingsStore store(dir);
        engine::SettingsStore::SetCurrent(&store);
        engine::DesktopServices services(dir);
        {
            // Declared after the store and the services, so it is destroyed before both of them.
            engine::Scene scene;
            content::BuildPlayScene(scene, false);
            engine::AppOptions options;
            options.headless = true;
            options.fixedDelta = 1.0f / 60.0f;
            engine::App app(scene, options);
            app.AddOverlay([&scene](engine::Renderer& r) { engine::EventSystem::Of(scene).DrawAll(r); });
            std::ostringstream lines; // the level lines are not the benchmark's output
            content::AutoplayOptions autoplay;
            autoplay.levels = levels;
            autoplay.out = &lines;
            content::Autoplayer player(autoplay);
            // The player acts once per frame. Its finished state is turned into Quit, which brings
            // the Step loop below to its end.
            app.AddFrameHook([&player, &app] {
                player.Frame();
                if (player.finished()) app.Quit();
            });
            // The first frame is stepped on its own because it belongs to the start-up time.
            app.Step();
            out.startupMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
            // The pass counter is a running total that earlier runs have already raised, so only
            // the difference counts. All three baselines are taken here, after the first frame, so
            // that frames, passes and CPU time cover the same stretch.
            const uint64_t passes = engine::LayoutRebuilder::passes();
            const uint64_t firstFrames = app.framesRun();
            // std::clock counts processor time, not wall time, so time spent waiting for other
            // work on the machine is left out.
            const std::clock_t cpuStart = std::clock();
            while (app.Step()) {
            }
            out.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            out.frames = app.framesRun() - firstFrames;
            // For example, 72000 frames at 1/60 s are 1200 simulated seconds, however long they
            // took to compute.
            out.simulatedSeconds = static_cast<double>(out.frames) * options.fixedDelta;
            out.layoutPasses = engine::LayoutRebuilder::passes() - passes;
            out.summary = player.Summary();
        }
        // Flushed after the scene's teardown, so that settings written there are included, and
        // before the folder is deleted.
        store.Flush();
        engine::SettingsStore::SetCurrent(nullptr);
    }
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // lose the measured run.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return out;
}

// Plays the same seeded game several times and prints one line of counts and three of timings. It
// needs at least one run, since it reads the first result; the range in Bench starts at 1.
int BenchGame(int levels, uint64_t seed, int runs) {
    std::printf("game: the autoplayer headless, %d levels, seed %llu, fresh save, %d runs\n", levels,
                static_cast<unsigned long long>(seed), runs);
    std::vector<GameRun> all;
    engine::Log::SetMinLevel(engine::LogLevel::Warning); // the services' notes on missing keys, once per run
    for (int r = 0; r < runs; ++r) all.push_back(BenchGameRun(levels, seed, r));
    engine::Log::SetMinLevel(engine::LogLevel::Info);
    // The runs share seed and options, so the counts are shown from the first one only, while the
    // timings below use them all.
    const GameRun& first = all.front();
    std::printf("  %d levels played, %d won, %d lost; %.0f simulated seconds in %llu frames, %.2f layout passes per frame\n",
                first.summary.played, first.summary.won, first.summary.lost, first.simulatedSeconds,
                static_cast<unsigned long long>(first.frames),
                first.frames ? static_cast<double>(first.layoutPasses) / static_cast<double>(first.frames) : 0.0);
    // Sorts one value per run in ascending order, so the best is at the back for a rate and at the
    // front for a time. The median is element size / 2: the third of 5 values, and the upper of
    // the two middle ones when the count is even. The format must take exactly one double.
    auto figure = [&all](auto value, const char* what, const char* format, bool higherIsBetter) {
        std::vector<double> v;
        for (const GameRun& g : all) v.push_back(value(g));
        std::sort(v.begin(), v.end());
        const double best = higherIsBetter ? v.back() : v.front(), median = v[v.size() / 2];
        std::printf("  %s: best ", what);
        std::printf(format, best);
        std::printf(", median ");
        std::printf(format, median);
        std::printf("\n");
    };
    // 1200 simulated seconds in 4 CPU seconds give 300. The guard covers a run too short for the
    // clock to tick.
    figure([](const GameRun& g) { return g.cpuSeconds > 0 ? g.simulatedSeconds / g.cpuSeconds : 0.0; },
           "simulated seconds per CPU second", "%.1f", true);
    // The same example spread over 72000 frames is 1000 * 4 / 72000, about 0.0556 ms per frame.
    figure([](const GameRun& g) { return g.frames ? 1000.0 * g.cpuSeconds / static_cast<double>(g.frames) : 0.0; },
           "CPU ms per 60 Hz frame", "%.4f", false);
    figure([](const GameRun& g) { return g.startupMs; }, "start-up to the first frame (save opened, scene built, one frame; ms wall)", "%.1f", false);
    return 0;
}

} // namespace

int Bench(const std::vector<std::string>& args) {
    engine::CommandLine cl({{"seconds", "S", "simulated seconds per battle run (default 60)"},
                            {"runs", "N", "runs of a battle per enemy count or of a game; the best and the median are shown (default 5)"},
                            {"levels", "N", "levels the autoplayer plays per game run (default 20)"},
                            {"seed", "N", "seed of the game's random numbers in a game run (default 1)"},
                            {"enemies", "N", "live enemies (render: default 200; battle: only this count)"},
                            {"frames", "N", "measured frames of the render benchmark (default 300)"},
                            {"help", "", "show this help"}});
    cl.Parse(args);
    // A missing benchmark name prints the same text as --help but returns 2, so that a script
    // notices it.
    if (cl.Has("help") || cl.positional().empty()) {
        std::cout << "usage: bulwark bench battle [--seconds S] [--runs N] [--enemies N]\n"
                     "       bulwark bench game [--levels N] [--seed S] [--runs N]\n"
                     "       bulwark bench render [--enemies N] [--frames N]\n\n"
                  << cl.Help();
        return cl.Has("help") ? 0 : 2;
    }
    const std::string what = cl.positional()[0];
    if (what == "battle") {
        const float seconds = static_cast<float>(cl.GetDouble("seconds", 60, 1, 3600));
        const int runs = static_cast<int>(cl.GetInt("runs", 5, 1, 100));
        std::printf("battle: 12 firing turrets, %.0f simulated seconds per run, %d runs each\n", seconds, runs);
        std::vector<int> counts{50, 200, 1000, 5000};
        // A single count replaces the whole list, which also drops the growth line at the end, as
        // that needs both 1000 and 5000.
        if (cl.Has("enemies")) counts = {static_cast<int>(cl.GetInt("enemies", 200, 1, 20000))};
        // Rounds go through every count in turn, so that a slow spell of the machine (its other work only
        // ever slows a run down) falls on all of them alike and the counts compare within a round.
        std::vector<std::vector<double>> rates(counts.size());
        for (int r = 0; r < runs; ++r) {
            std::printf("%s", r == 0 ? "  rounds " : "");
            // The first index of rates is the enemy count and the second the round, so rates[c][r]
            // for two counts come from the same round.
            for (size_t c = 0; c < counts.size(); ++c) rates[c].push_back(content::BenchBattle(counts[c], seconds));
            std::printf(".");
            // The progress line has no newline yet, so without a flush the dots could stay in the
            // buffer until the end.
            std::fflush(stdout);
        }
        std::printf("\n");
        auto bestOf = [](std::vector<double> v) { return *std::max_element(v.begin(), v.end()); };
        // Takes a copy on purpose: sorting rates itself would break the order of rounds that the
        // growth figures rely on.
        auto medianOf = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        for (size_t c = 0; c < counts.size(); ++c) {
            const double best = bestOf(rates[c]), median = medianOf(rates[c]);
            // A 60 Hz frame simulates 16.67 ms, so a best rate of 500 simulated seconds per CPU
            // second comes to 0.0333 ms per frame.
            std::printf("  %5d live enemies: best %8.1f, median %8.1f simulated s per CPU s (%.4f ms per 60 Hz frame at best)\n",
                        counts[c], best, median, 1000.0 / 60.0 / best);
        }
        // How the cost per simulated second grows from 1000 to 5000 enemies, each round's pair taken together.
        const auto at = [&](int n) { return std::find(counts.begin(), counts.end(), n) - counts.begin(); };
        // A count that is not in the list yields counts.size(), which fails the comparison and
        // skips the block.
        if (const size_t a = at(1000), b = at(5000); a < counts.size() && b < counts.size()) {
            std::vector<double> growth;
            // Cost is the inverse of the rate, hence the smaller count on top: 400 at 1000 enemies
            // and 50 at 5000 mean 8 times the cost.
            for (int r = 0; r < runs; ++r) growth.push_back(rates[a][r] / rates[b][r]);
            std::printf("  1000 -> 5000 enemies: the cost per simulated second grows %.2fx (median of the rounds; "
                        "%.2fx to %.2fx; %.2fx best to best)\n",
                        medianOf(growth), *std::min_element(growth.begin(), growth.end()),
                        *std::max_element(growth.begin(), growth.end()), bestOf(rates[a]) / bestOf(rates[b]));
        }
        return 0;
    }
    if (what == "game")
        return BenchGame(static_cast<int>(cl.GetInt("levels", 20, 1, 100000)),
                         static_cast<uint64_t>(cl.GetInt("seed", 1, 0, INT64_MAX)),
                         static_cast<int>(cl.GetInt("runs", 5, 1, 100)));
    // Zero enemies is accepted here and measures the bare demo scene, while battle needs at least
    // one.
    if (what == "render")
        return BenchRender(static_cast<int>(cl.GetInt("enemies", 200, 0, 5000)),
                           static_cast<int>(cl.GetInt("frames", 300, 1, 100000)));
    throw engine::Error("unknown benchmark \"" + what + "\" (see bulwark bench --help)");
}

} // namespace app
