// The real battle field, headless: memory store, fixed clock, seeded random source, fixed frame delta.
#pragma once
#include "content/Field.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsStore.h"
#include "game/battle/CreateEnemy.h"
#include "game/battle/Enemy.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/ObjPool.h"
#include "game/board/Compound_Item.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace battle_test {

/// Build it, optionally write save data, then Step(). The controller enters the normal mode 0.5 s after
/// the first frame and plays the saved level 1 s later, as in the game.
class BattleWorld {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit BattleWorld(uint64_t seed = 1234) : clock_({2026, 3, 2, 10, 0, 0}), scopedClock_(clock_) {
        engine::Resources::SetRoot(BULWARK_ASSETS_DIR);
        engine::SettingsStore::SetCurrent(&store_);
        previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            if (level >= engine::LogLevel::Error) errors.push_back(text);
        });
        if (game::UI_Config::levelConfig.levels.empty()) game::UI_Config::LoadTables();
        engine::Random::Shared().Seed(seed);
        objects = content::Field::Build(scene);
    }
    ~BattleWorld() {
        engine::Log::SetSink(previousSink_);
        engine::SettingsStore::SetCurrent(nullptr);
    }
    BattleWorld(const BattleWorld&) = delete;
    BattleWorld& operator=(const BattleWorld&) = delete;

    game::Game& game() const { return *game::Game::instance; }
    game::CreateEnemy& spawner() const { return *game::CreateEnemy::instance; }
    game::GameTra& tra() const { return *game::GameTra::instance; }
    game::ObjPool& pool() const { return *game::ObjPool::instance; }
    game::Compound_Item& slot(int id) const {
        return *tra().m_Turret_Tra->GetChild(id)->GetComponent<game::Compound_Item>();
    }

    /// Runs frames of kDt for the given seconds.
    void Step(float seconds) { scene.RunFor(seconds, kDt); }
    /// Runs frames until pred holds (checked after each frame) or maxSeconds pass; true when it held.
    bool StepUntil(const std::function<bool()>& pred, float maxSeconds) {
        double end = scene.time().unscaledTime + maxSeconds;
        while (scene.time().unscaledTime < end) {
            scene.Frame(kDt);
            if (pred()) return true;
        }
        return pred();
    }
    /// The first frame, then the controller's start-up sequence is stopped: no level begins, so a test
    /// can place enemies and shots by hand on the real field.
    void HoldLevelFlow() {
        scene.Frame(kDt);
        game().StopAllSequences();
    }
    /// Steps until the level is being played (the mode and level sequences have run).
    bool StartPlaying() {
        return StepUntil([this] { return game().gameState == game::GameState::Playing; }, 3.0f);
    }
    int LiveEnemies() const { return game::GameTra::CountLive(tra().m_Enemy_Tra); }
    std::vector<game::Enemy*> Enemies() const {
        std::vector<game::Enemy*> out;
        for (engine::GameObject* c : tra().m_Enemy_Tra->children())
            if (!c->isDestroyed())
                if (auto* e = c->GetComponent<game::Enemy>()) out.push_back(e);
        return out;
    }
    /// A live enemy of kind id under the enemy anchor at the point (y is the ground), standing still.
    game::Enemy& PlaceEnemy(int id, glm::vec3 at, float blood = 0) {
        const game::EnemyData* kind = game::UI_Config::GetEnemyData(id);
        const engine::Template& t = game::UI_Config::LoadObj(kind->prefab);
        pool().OnAddPool(t);
        engine::GameObject* obj = pool().GetPoolObj(t.name);
        obj->transform().SetParent(&tra().m_Enemy_Tra->transform(), true);
        auto* e = obj->GetComponent<game::Enemy>();
        e->Init(id, at);
        e->moveSpeed = 0;
        if (blood > 0) e->blood = e->curBlood = blood;
        return *e;
    }
    /// An instance of a shot template from the pool, under the shots anchor.
    engine::GameObject& SpawnShot(const std::string& prefab) {
        const engine::Template& t = game::UI_Config::LoadObj(prefab);
        pool().OnAddPool(t);
        engine::GameObject* obj = pool().GetPoolObj(t.name);
        obj->transform().SetParent(&tra().m_Bullet_Tra->transform(), true);
        return *obj;
    }

    engine::ManualClock clock_;
    engine::ScopedClock scopedClock_;
    engine::MemorySettingsStore store_;
    engine::Log::Sink previousSink_;
    std::vector<std::string> errors; ///< error lines logged while the world lived
    engine::Scene scene;
    content::FieldObjects objects;
};

} // namespace battle_test
