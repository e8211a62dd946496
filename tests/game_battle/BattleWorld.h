// The real battle field, headless, on the shared test world.
#pragma once
#include "content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/battle/CreateEnemy.h"
#include "game/battle/Enemy.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/ObjPool.h"
#include "game/board/Compound_Item.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "support/TestWorld.h"

#include <cstdint>
#include <string>
#include <vector>

namespace battle_test {

/// Build it, optionally write save data, then Step(). The controller enters the normal mode 0.5 s after
/// the first frame and plays the saved level 1 s later, as in the game.
class BattleWorld : public test_support::TestWorld {
public:
    explicit BattleWorld(uint64_t seed = 1234) : TestWorld({.seed = seed}) {
        EnsureTables();
        objects = content::Field::Build(scene);
        Attach(scene);
    }

    game::Game& game() const { return *game::Game::instance; }
    game::CreateEnemy& spawner() const { return *game::CreateEnemy::instance; }
    game::GameTra& tra() const { return *game::GameTra::instance; }
    game::ObjPool& pool() const { return *game::ObjPool::instance; }
    game::Compound_Item& slot(int id) const {
        return *tra().m_Turret_Tra->GetChild(id)->GetComponent<game::Compound_Item>();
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

    engine::ManualClock& clock_ = clock; ///< the name older suites use
    engine::Scene scene;
    content::FieldObjects objects;
};

} // namespace battle_test
