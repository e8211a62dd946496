// Start-up cost of the game data: the fourteen tables read into records, plus the English text parsed.
#include "engine/resources/Resources.h"
#include "game/data/GameTools.h"
#include "game/data/UI_Config.h"
#include "game/data/Validator.h"

#include <benchmark/benchmark.h>
#include <unordered_map>

namespace {

// What start-up does with the data: every table through the resource loader and the JSON reader, the
// derived lists, and the language text into its dictionary.
void BM_LoadTablesAndEnglish(benchmark::State& state) {
    engine::Resources::SetRoot(BULWARK_ASSETS_DIR);
    for (auto _ : state) {
        game::UI_Config::LoadTables();
        std::unordered_map<std::string, std::string> dic;
        game::UI_Config::ParseLang(game::GameTools::readTxt("Language/English"), dic);
        benchmark::DoNotOptimize(dic.size());
    }
    game::UI_Config::ClearTables();
}
BENCHMARK(BM_LoadTablesAndEnglish)->Unit(benchmark::kMillisecond);

// The full consistency check of the loaded registry (what start-up may add on top of loading).
void BM_CheckRegistry(benchmark::State& state) {
    engine::Resources::SetRoot(BULWARK_ASSETS_DIR);
    game::UI_Config::LoadTables();
    for (auto _ : state) benchmark::DoNotOptimize(game::Validator::CheckRegistry().size());
    game::UI_Config::ClearTables();
}
BENCHMARK(BM_CheckRegistry)->Unit(benchmark::kMillisecond);

} // namespace
