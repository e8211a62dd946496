// The game's layer over the engine's spawn pool: enemies, shots and coins are made through it.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/pool/SpawnPool.h"
#include "engine/resources/Resources.h"

#include <string>
#include <vector>

namespace game {

class ObjPool : public engine::Behaviour {
public:
    /// The single instance, set on creation; nullptr when none.
    static ObjPool* instance;
    /// The platform pool holding every pooled instance (the scene's own when the builder sets none).
    engine::SpawnPool* spawnPool = nullptr;
    /// Templates registered so far; the scene may pre-fill it (registered on the first frame).
    std::vector<const engine::Template*> objTra_List;
    /// Pool settings of each registered template, in the order of objTra_List.
    std::vector<engine::SpawnPool::Options> objRefabPool_List;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Registers the template once (1 preloaded, no cap, idle instances above 10 culled, 20 per second;
    /// those in use do not count, and only spares that stayed idle through ten seconds go, so the waves
    /// of a level keep what they keep coming back for).
    void OnAddPool(const engine::Template& obj);
    /// The pool settings every template gets.
    static engine::SpawnPool::Options PoolOptions();
    /// An active instance of the registered template named `name`, at the pool's parent; nullptr (logged)
    /// when no such template was registered.
    engine::GameObject* GetPoolObj(const std::string& name);
    /// The same, placed straight under `parent` (nullptr: a root) at the template's local place, for
    /// callers that would re-parent it at once.
    engine::GameObject* GetPoolObj(const std::string& name, engine::GameObject* parent);
    /// The same for a caller that holds the template: found by its address after the first spawn.
    engine::GameObject* GetPoolObj(const engine::Template& t, engine::GameObject* parent);
    /// Returns the instance to its template's pool for reuse (deactivated).
    void OnDespawn(engine::GameObject* _tra);
    /// Whether a template of that name is registered.
    bool IsRegistered(const std::string& name) const;
};

} // namespace game
