/*
 * Puts a shared spawn pool behind one scene object. OnAddPool makes a template known under its
 * name, GetPoolObj then takes instances by name or by template, and OnDespawn gives them back.
 * Registration and spawn failures are logged rather than thrown, so callers of GetPoolObj must be
 * ready for nullptr.
 */
#include "game/battle/ObjPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

namespace game {

ObjPool* ObjPool::instance = nullptr;

void ObjPool::Awake() {
    instance = this;
    // A pool assigned beforehand is kept; otherwise the scene's own is used.
    if (!spawnPool) spawnPool = &scene().GetSystem<engine::SpawnPool>();
}

void ObjPool::Start() {
    std::vector<const engine::Template*> prefilled;
    // The list is emptied first because OnAddPool returns early for templates it already finds
    // there; without the swap none of the prefilled ones would be registered.
    prefilled.swap(objTra_List);
    objRefabPool_List.clear();
    for (const engine::Template* t : prefilled)
        if (t && *t) OnAddPool(*t);
}

void ObjPool::OnDestroy() {
    // Only the current instance clears the pointer, so destroying an older pool leaves a newer one
    // in place.
    if (instance == this) instance = nullptr;
}

engine::SpawnPool::Options ObjPool::PoolOptions() {
    engine::SpawnPool::Options o;
    o.preload = 1;
    o.cull = true;
    o.cullAbove = 10;
    o.cullIdleOnly = true;
    o.cullUnusedPasses = 10;
    o.cullPerPass = 20;
    o.cullInterval = 1.0f;
    return o;
}

void ObjPool::OnAddPool(const engine::Template& obj) {
    // Spawners call this per spawn: the same template object is found without comparing names.
    if (std::find(objTra_List.begin(), objTra_List.end(), &obj) != objTra_List.end()) return;
    // Names identify templates: when two different objects share one, the first stays and the
    // second is ignored.
    for (const engine::Template* t : objTra_List)
        if (t->name == obj.name) return;
    // The address is stored, not a copy, so the template must outlive this list. It is recorded
    // before registration, so one whose registration throws is not tried again on each later
    // spawn.
    objTra_List.push_back(&obj);
    objRefabPool_List.push_back(PoolOptions());
    if (!spawnPool || spawnPool->HasTemplate(obj.name)) return;
    try {
        spawnPool->RegisterTemplate(obj, objRefabPool_List.back());
    } catch (const std::exception& e) {
        engine::Log::Error("object pool: template \"", obj.name, "\" not registered: ", e.what());
    }
}

bool ObjPool::IsRegistered(const std::string& name) const { return spawnPool && spawnPool->HasTemplate(name); }

engine::GameObject* ObjPool::GetPoolObj(const std::string& name) { return GetPoolObj(name, nullptr); }

engine::GameObject* ObjPool::GetPoolObj(const std::string& name, engine::GameObject* parent) {
    try {
        // One look-up by name: the pool tells an unknown name by returning nothing.
        if (engine::GameObject* o = spawnPool ? spawnPool->TrySpawn(name, parent) : nullptr) return o;
        engine::Log::Error("object pool: no template named \"", name, "\" is registered");
        return nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error("object pool: spawning \"", name, "\" failed: ", e.what());
        return nullptr;
    }
}

engine::GameObject* ObjPool::GetPoolObj(const engine::Template& t, engine::GameObject* parent) {
    try {
        if (engine::GameObject* o = spawnPool ? spawnPool->TrySpawn(t, parent) : nullptr) return o;
        engine::Log::Error("object pool: no template named \"", t.name, "\" is registered");
        return nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error("object pool: spawning \"", t.name, "\" failed: ", e.what());
        return nullptr;
    }
}

void ObjPool::OnDespawn(engine::GameObject* _tra) {
    if (!_tra || !spawnPool) return;
    // An object that is not currently spawned from the pool is only switched off; it is not
    // destroyed here.
    if (spawnPool->IsSpawned(_tra))
        spawnPool->Despawn(_tra);
    else
        _tra->SetActive(false);
}

} // namespace game
