// What every scenario world of the game starts from: assets, a save store, a clock, a log sink, the
// tables, the seed of the shared random source and the fixed frame step.
#pragma once
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/resources/Resources.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsStore.h"
#include "game/data/StatisticHooks.h"
#include "game/data/UI_Config.h"

#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

/// The shared set-up of the game's scenario worlds. A world names its date, seed, assets and (for a file
/// store in a TempFolder) its store, attaches the scene it builds, and adds only what it needs on top.
/// Everything made current here is undone after the world's own members (its scene first) are gone.
class TestWorld {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    struct Setup {
        engine::DateTime date{2026, 3, 2, 10, 0, 0}; ///< where the manual clock stands
        uint64_t seed = 1234;                        ///< of the shared random source
        std::string assets = BULWARK_ASSETS_DIR;     ///< the resource root
        engine::SettingsStore* store = nullptr;      ///< the save store; nullptr: the world's memory store
    };

    explicit TestWorld(const Setup& setup) : clock(setup.date), current_(setup.store ? setup.store : &store) {
        engine::Resources::SetRoot(setup.assets);
        engine::SettingsStore::SetCurrent(current_);
        engine::Clock::SetCurrent(&clock);
        engine::Input::Reset();
        previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            logs.push_back(text);
            if (level >= engine::LogLevel::Error) errors.push_back(text);
        });
        engine::Random::Shared().Seed(setup.seed);
    }
    virtual ~TestWorld() {
        engine::Input::Reset();
        engine::Log::SetSink(previousSink_);
        game::StatisticHooks::Reset();
        engine::Clock::SetCurrent(nullptr);
        engine::SettingsStore::SetCurrent(nullptr);
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    /// Loads the packaged tables unless an earlier world of this process did; also before any world
    /// exists (it points the resource root at the packaged assets).
    static void EnsureTables() {
        if (!game::UI_Config::levelConfig.levels.empty()) return;
        engine::Resources::SetRoot(BULWARK_ASSETS_DIR);
        game::UI_Config::LoadTables();
    }

    /// The store the game reads and writes: the given one or the memory store.
    engine::SettingsStore& currentStore() const { return *current_; }
    /// Unscaled seconds of the attached scene.
    double Now() const { return stage().time().unscaledTime; }
    /// Runs frames of kDt for the given seconds.
    void Step(float seconds) { stage().RunFor(seconds, kDt); }
    /// Runs n frames of kDt.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) stage().Frame(kDt);
    }
    /// Runs frames until pred holds (checked after each frame) or maxSeconds pass; true when it held.
    bool StepUntil(const std::function<bool()>& pred, float maxSeconds) {
        const double end = Now() + maxSeconds;
        while (Now() < end) {
            stage().Frame(kDt);
            if (pred()) return true;
        }
        return pred();
    }

    engine::ManualClock clock;
    engine::MemorySettingsStore store;
    std::vector<std::string> logs;   ///< every line logged while the world lived
    std::vector<std::string> errors; ///< the error lines among them

protected:
    /// The scene Step, Frame, StepUntil and Now run; set again when the world builds a new one.
    void Attach(engine::Scene& scene) { stage_ = &scene; }
    engine::Scene& stage() const {
        assert(stage_ && "the world attaches its scene before stepping");
        return *stage_;
    }

private:
    engine::SettingsStore* current_;
    engine::Log::Sink previousSink_;
    engine::Scene* stage_ = nullptr;
};

} // namespace test_support
