// Test worlds for save data and the shell: a fresh memory store, a manual clock and, for the shell, the
// real UI_Config on a headless scene over the small tables in tests/game_save/assets.
#pragma once
#include "engine/core/Scene.h"
#include "game/data/StaticData.h"
#include "game/data/StatisticHooks.h"
#include "game/data/TextNode.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace savetest {

inline std::string FixtureAssets() {
    return std::string(BULWARK_TESTS_DIR) + "/game_save/assets";
}

/// A fresh store and a clock standing at 2026-03-07 10:00:00; log lines and analytics reports recorded.
class StoreWorld : public ::testing::Test, public test_support::TestWorld {
protected:
    explicit StoreWorld(const std::string& assets = BULWARK_ASSETS_DIR)
        : TestWorld({.date = {2026, 3, 7, 10, 0, 0}, .seed = 1, .assets = assets}) {}

    void SetUp() override {
        game::UserData::SetModeSource(nullptr);
        game::StatisticHooks::Reset();
        game::StatisticHooks::passDay = [this](int d) { reports.push_back("PassDay:" + std::to_string(d)); };
        game::StatisticHooks::festivalLevelWin = [this](const std::string& l) { reports.push_back("FestivalLevel:" + l); };
        game::StatisticHooks::compoundTurretLevel = [this](int l) { reports.push_back("Turret:" + std::to_string(l)); };
        game::StatisticHooks::lookADSum = [this](const std::string& a, const std::string& b) {
            reports.push_back(a + ":" + b);
        };
    }
    void TearDown() override { game::UserData::SetModeSource(nullptr); }

    std::vector<std::string> reports;
};

/// StoreWorld plus a scene holding the real UI_Config (with a TextNode child named "title").
class ShellWorld : public StoreWorld {
protected:
    ShellWorld() : StoreWorld(FixtureAssets()) {}

    void TearDown() override {
        scene.reset();
        game::UI_Config::ClearTables();
        StoreWorld::TearDown();
    }
    /// Creates the shell (start-up runs at once) and runs its first frame (the daily reset).
    game::UI_Config& Boot() {
        scene = std::make_unique<engine::Scene>();
        Attach(*scene);
        engine::GameObject* root = nullptr;
        {
            engine::Scene::Batch batch(*scene);
            root = &scene->CreateObject("UI_Config");
            engine::GameObject& label = scene->CreateObject("title", root);
            node = &label.AddComponent<game::TextNode>();
            shell = &root->AddComponent<game::UI_Config>();
        }
        scene->Frame(1.0f / 60.0f);
        return *shell;
    }
    /// The app goes to the background (storing "OffLine" as the main screen does) and comes back
    /// after `seconds` of wall-clock time.
    void Away(int64_t seconds) {
        game::UserData::SetTodayTime("OffLine");
        scene->SendApplicationPause(true);
        clock.AdvanceSeconds(seconds);
        scene->SendApplicationPause(false);
    }

    std::unique_ptr<engine::Scene> scene;
    game::UI_Config* shell = nullptr;
    game::TextNode* node = nullptr;
};

} // namespace savetest
