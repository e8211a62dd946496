// Costs of the settings store on a real SQLite file: a read, a write, and one frame's flush of 50 keys.
#include "engine/store/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A store in a fresh temporary folder, filled like a played game (a few hundred keys).
class TempStore {
public:
    TempStore()
        : dir_(std::filesystem::temp_directory_path() / ("bulwark_bench_store_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        store_.emplace(dir_);
        for (int i = 0; i < 300; ++i) store_->SetInt(Key(i), i);
        store_->Flush();
    }
    ~TempStore() {
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    engine::SqliteSettingsStore& operator*() { return *store_; }
    static std::string Key(int i) { return "slot_" + std::to_string(i) + "_level"; }

private:
    std::filesystem::path dir_;
    std::optional<engine::SqliteSettingsStore> store_;
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back(TempStore::Key(i));
    return keys;
}

void BM_StoreRead(benchmark::State& state) {
    TempStore t;
    const auto keys = Keys(300);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize((*t).GetInt(keys[i], -1));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_StoreRead);

void BM_StoreWrite(benchmark::State& state) {
    TempStore t;
    const auto keys = Keys(300);
    size_t i = 0;
    int v = 0;
    for (auto _ : state) {
        (*t).SetInt(keys[i], ++v);
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_StoreWrite);

// One frame: 50 keys changed, then the frame's flush commits them in one transaction.
void BM_StoreFrameFlush50(benchmark::State& state) {
    TempStore t;
    const auto keys = Keys(50);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& k : keys) (*t).SetInt(k, frame);
        (*t).Flush();
    }
    state.counters["keys_per_flush"] = 50;
}
BENCHMARK(BM_StoreFrameFlush50)->Unit(benchmark::kMicrosecond);

} // namespace
