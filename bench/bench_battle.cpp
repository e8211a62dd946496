// Battle cost: 12 firing turrets against 50 to 5000 live enemies for 60 simulated seconds.
#include "content/BenchBattle.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

static void BM_Battle(benchmark::State& state) {
    engine::Resources::SetRoot(BULWARK_ASSETS_DIR);
    double rate = 0;
    for (auto _ : state) rate = content::BenchBattle(static_cast<int>(state.range(0)), 60.0f);
    state.counters["sim_s_per_cpu_s"] = rate;
}
BENCHMARK(BM_Battle)->Arg(50)->Arg(200)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond);
