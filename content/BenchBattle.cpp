#include "content/BenchBattle.h"

#include "content/Field.h"
#include "content/Looks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsStore.h"
#include "game/battle/CreateEnemy.h"
#include "game/battle/Enemy.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/battle/ObjPool.h"
#include "game/battle/Turret.h"
#include "game/data/UI_Config.h"

#include <ctime>
#include <string>
#include <vector>

namespace content {

namespace {

// Keeps the field at its enemy count: tops it up at the spawn line and walks those at the wall back.
class BenchKeeper : public engine::Behaviour {
public:
    int target = 0;
    std::vector<int> kinds;
    void Update() override {
        game::GameTra* tra = game::GameTra::instance;
        game::ObjPool* pool = game::ObjPool::instance;
        if (!tra || !pool || kinds.empty()) return;
        // The kinds' templates are looked up and registered once, not per spawn: the harness stays
        // light next to the battle it keeps.
        if (templates_.empty())
            for (int id : kinds) {
                const engine::Template& t = game::UI_Config::LoadObj(game::UI_Config::GetEnemyData(id)->prefab);
                pool->OnAddPool(t);
                templates_.push_back(&t);
            }
        engine::GameObject* anchor = tra->m_Enemy_Tra;
        // Pooled enemies are never destroyed here: the anchor's children are the live ones. The walk
        // back (a few frames late at most) runs every tenth frame so that the harness stays light.
        // Counted without squeezing the list: that writes to every enemy, and some leave each frame.
        int live = static_cast<int>(anchor->childCount());
        if (++frame_ % 10 == 0)
            for (engine::GameObject* c : anchor->children()) {
                // The enemy anchor stands at the origin, so local positions are field positions.
                glm::vec3 p = c->transform().localPosition();
                if (p.z < -5.5f) c->transform().SetLocalPosition({p.x, p.y, 6.3f});
            }
        auto& rnd = engine::Random::Shared();
        bool first = !filled_;
        for (; live < target; ++live) {
            const size_t k = static_cast<size_t>(next_++) % kinds.size();
            // Spawned straight under the anchor (unturned, at the origin): where a root spawn moved
            // under it would be.
            engine::GameObject* obj = pool->GetPoolObj(*templates_[k], anchor);
            if (!obj) return;
            float z = first ? rnd.Range(-4.0f, 6.3f) : 6.3f;
            obj->GetComponent<game::Enemy>()->Init(kinds[k], {rnd.Range(-2.5f, 2.5f), 0.0f, z});
        }
        filled_ = true;
    }

private:
    std::vector<const engine::Template*> templates_; ///< of each kind, in the order of kinds
    int next_ = 0;
    int frame_ = 0;
    bool filled_ = false;
};

} // namespace

double BenchBattle(int enemies, float simulatedSeconds) {
    engine::MemorySettingsStore store;
    engine::SettingsStore::SetCurrent(&store);
    if (game::UI_Config::levelConfig.levels.empty()) game::UI_Config::LoadTables();
    bool looks = Looks::enabled();
    Looks::SetEnabled(false);
    engine::Random::Shared().Seed(20261222);
    double result = 0;
    {
        engine::Scene scene;
        Field::Build(scene);
        scene.Frame(1.0f / 60.0f);
        // No level flow: the controller stays out of Playing, so the spawner is idle and no win or loss
        // ends the run; the keeper supplies the enemies.
        game::Game::instance->StopAllSequences();
        game::CreateEnemy::instance->sceneScopeZ.x = -1e9f;

        engine::GameObject& holder = scene.CreateObject("BenchTurrets");
        const int levels[12] = {1, 3, 5, 5, 6, 8, 10, 11, 13, 16, 18, 21};
        for (int i = 0; i < 12; ++i) {
            const game::CompoundLevelData* cl = game::UI_Config::GetCompoundLevelData(levels[i]);
            const game::TurretData* td = cl ? game::UI_Config::GetTurretData(cl->turretId) : nullptr;
            if (!td) continue;
            engine::GameObject& t = scene.Instantiate(game::UI_Config::LoadObj(td->prefab), &holder);
            t.transform().SetPosition({-3.3f + 1.2f * static_cast<float>(i % 6), 0.0f, i < 6 ? -7.2f : -8.4f});
            auto* turret = t.GetComponent<game::Turret>();
            turret->Init(*td, levels[i]);
            turret->OnAttack_Start();
        }
        auto& keeper = holder.AddComponent<BenchKeeper>();
        keeper.target = enemies;
        for (const game::EnemyData& e : game::UI_Config::enemyConfig.enemies)
            if (e.type != 1) keeper.kinds.push_back(e.id);

        const int frames = static_cast<int>(simulatedSeconds * 60.0f + 0.5f);
        std::clock_t start = std::clock();
        for (int f = 0; f < frames; ++f) scene.Frame(1.0f / 60.0f);
        double cpu = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        result = cpu > 0 ? simulatedSeconds / cpu : 0;
    }
    Looks::SetEnabled(looks);
    engine::SettingsStore::SetCurrent(nullptr);
    return result;
}

} // namespace content
