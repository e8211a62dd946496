#include "app/Commands.h"

#include "content/BenchBattle.h"
#include "content/Demo.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderBenchmark.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/Enemy.h"
#include "game/battle/GameTra.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Error.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace app {
namespace {
// The demo scene (field, panel, animations) with `enemies` standing enemies spread over the field.
int BenchRender(int enemies, int frames) {
    engine::MemorySettingsStore store;
    engine::SettingsStore::SetCurrent(&store);
    engine::Random::Shared().Seed(7);
    engine::RenderBenchmark::Result r;
    {
        engine::Scene scene;
        content::BuildDemoScene(scene, true);
        scene.Frame(1.0f / 60.0f);
        engine::GameObject* anchor = game::GameTra::instance ? game::GameTra::instance->m_Enemy_Tra : nullptr;
        for (int i = 0; i < enemies; ++i) {
            const char* kinds[] = {"Prefabs/Enemy/Enemy_1", "Prefabs/Enemy/Enemy_2", "Prefabs/Enemy/Enemy_3"};
            engine::GameObject& e = scene.Instantiate(kinds[i % 3], anchor);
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
    engine::SettingsStore::SetCurrent(nullptr);
    return 0;
}
} // namespace

int Bench(const std::vector<std::string>& args) {
    engine::CommandLine cl({{"seconds", "S", "simulated seconds per battle run (default 60)"},
                            {"runs", "N", "battle runs per enemy count; the best and the median are shown (default 5)"},
                            {"enemies", "N", "live enemies (render: default 200; battle: only this count)"},
                            {"frames", "N", "measured frames of the render benchmark (default 300)"},
                            {"help", "", "show this help"}});
    cl.Parse(args);
    if (cl.Has("help") || cl.positional().empty()) {
        std::cout << "usage: bulwark bench battle [--seconds S] [--runs N] [--enemies N]\n       bulwark bench render [--enemies N] [--frames N]\n\n"
                  << cl.Help();
        return cl.Has("help") ? 0 : 2;
    }
    const std::string what = cl.positional()[0];
    if (what == "battle") {
        const float seconds = static_cast<float>(cl.GetDouble("seconds", 60, 1, 3600));
        const int runs = static_cast<int>(cl.GetInt("runs", 5, 1, 100));
        std::printf("battle: 12 firing turrets, %.0f simulated seconds per run, %d runs each\n", seconds, runs);
        std::vector<int> counts{50, 200, 1000, 5000};
        if (cl.Has("enemies")) counts = {static_cast<int>(cl.GetInt("enemies", 200, 1, 20000))};
        for (int enemies : counts) {
            std::printf("  %5d live enemies ", enemies);
            std::fflush(stdout);
            // Other work on the machine only ever slows a run down: the best run is the figure, the
            // median shows the spread.
            std::vector<double> rates;
            for (int r = 0; r < runs; ++r) {
                rates.push_back(content::BenchBattle(enemies, seconds));
                std::printf(".");
                std::fflush(stdout);
            }
            std::sort(rates.begin(), rates.end());
            const double best = rates.back(), median = rates[rates.size() / 2];
            std::printf(" best %8.1f, median %8.1f simulated s per CPU s (%.4f ms per 60 Hz frame at best)\n", best,
                        median, 1000.0 / 60.0 / best);
        }
        return 0;
    }
    if (what == "render")
        return BenchRender(static_cast<int>(cl.GetInt("enemies", 200, 0, 5000)),
                           static_cast<int>(cl.GetInt("frames", 300, 1, 100000)));
    throw engine::Error("unknown benchmark \"" + what + "\" (see bulwark bench --help)");
}

} // namespace app
