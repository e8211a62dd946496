/*
 * Reuses scene objects built from named templates. Spawning takes the longest-idle instance of a
 * pool or builds one; despawning switches it off and puts it at the back of the idle list. A
 * member record per handle tells its pool, whether it is spawned and where it sits in the spawned
 * list, and must change together with the lists. Objects can be destroyed behind the pool's back,
 * so handles are resolved before use and dead ones are swept later. Advance culls surplus idle
 * instances, and EndFrame carries out delayed despawns and the sweep.
 */
#include "engine/pool/SpawnPool.h"

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

// A name that is already registered returns false and keeps its first template and options. A
// missing name or builder throws before anything is stored.
bool SpawnPool::RegisterTemplate(const Template& t, const Options& options) {
    if (t.name.empty()) throw Error("spawn pool: a template without a name cannot be registered");
    if (!t) throw Error("spawn pool: template \"" + t.name + "\" has no builder");
    if (byName_.count(t.name)) return false;
    Pool& p = pools_[t.name];
    // Entered before the preload, which finds the pool by name. Member records hold the same
    // pointer, so a pool must stay at its address while it is registered.
    byName_[t.name] = &p;
    p.tmpl = t;
    p.options = options;
    // A negative interval becomes 0, which makes the pool due at every Advance.
    p.options.cullInterval = std::max(p.options.cullInterval, 0.0f);
    p.nextCull = now_ + p.options.cullInterval;
    if (p.options.cull) nextCullAny_ = std::min(nextCullAny_, p.nextCull);
    try {
        if (options.preload > 0) Preload(t.name, options.preload);
        p.idleLow = p.idle.size();
    } catch (...) {
        // A builder that fails leaves no half-registered template behind.
        for (ObjectHandle h : p.idle) {
            // The member records point into the pool, so they go before it is erased.
            Forget(h);
            if (GameObject* o = scene_.Resolve(h)) scene_.Destroy(o);
        }
        byName_.erase(t.name);
        pools_.erase(t.name);
        throw;
    }
    return true;
}

bool SpawnPool::RegisterTemplate(const std::string& resourcePath, const Options& options) {
    return RegisterTemplate(Resources::LoadTemplate(resourcePath), options);
}

SpawnPool::Pool& SpawnPool::Find(const std::string& name, const char* what) {
    auto it = byName_.find(name);
    if (it == byName_.end()) throw Error(std::string("spawn pool: ") + what + " of unknown template \"" + name + "\"");
    return *it->second;
}

GameObject& SpawnPool::Spawn(const std::string& name, GameObject* parent) {
    return SpawnFrom(Find(name, "spawn"), parent, nullptr, nullptr);
}

GameObject& SpawnPool::Spawn(const std::string& name, GameObject* parent, const glm::vec3& position,
                             const glm::quat& rotation) {
    return SpawnFrom(Find(name, "spawn"), parent, &position, &rotation);
}

GameObject* SpawnPool::TrySpawn(const std::string& name, GameObject* parent) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    return &SpawnFrom(*it->second, parent, nullptr, nullptr);
}

GameObject* SpawnPool::TrySpawn(const Template& t, GameObject* parent) {
    Pool* p = nullptr;
    // A shortcut by the template's address. The name is compared too, because another template may
    // have come to live at the same address.
    if (auto it = byTemplate_.find(&t); it != byTemplate_.end() && it->second->tmpl.name == t.name) {
        p = it->second;
    } else {
        auto named = byName_.find(t.name);
        if (named == byName_.end()) return nullptr;
        p = named->second;
        byTemplate_[&t] = p;
    }
    return &SpawnFrom(*p, parent, nullptr, nullptr);
}

GameObject& SpawnPool::Spawn(const Template& t, GameObject* parent) {
    // When the name is known, the registered template is spawned, even if t is a different object
    // with that name.
    if (!HasTemplate(t.name)) RegisterTemplate(t);
    return Spawn(t.name, parent);
}

GameObject& SpawnPool::Spawn(const Template& t, GameObject* parent, const glm::vec3& position,
                             const glm::quat& rotation) {
    if (!HasTemplate(t.name)) RegisterTemplate(t);
    return Spawn(t.name, parent, position, rotation);
}

// Turns the front idle instance back into a fresh one, or builds a new one when none is left.
// Nothing here limits how many instances a pool may have.
GameObject& SpawnPool::SpawnFrom(Pool& p, GameObject* parent, const glm::vec3* position, const glm::quat* rotation) {
    while (!p.idle.empty()) {
        ObjectHandle h = p.idle.front();
        p.idle.pop_front();
        // Remembers the lowest idle count since the last cull pass; Advance takes it as the number
        // nobody needed.
        p.idleLow = std::min(p.idleLow, p.idle.size());
        GameObject* o = scene_.Resolve(h);
        if (!o) {
            Forget(h);
            continue;
        }
        // Someone switched it on while idle: switch it off first so the spawn still delivers OnEnable.
        if (o->activeSelf()) o->SetActive(false);
        // The parent comes first: the local defaults are meant relative to it, and the position
        // and rotation given by the caller then override them.
        o->SetParent(parent);
        Transform& tr = o->transform();
        tr.SetLocalPosition(p.position);
        // Most instances come back unturned and unscaled: writing the same values again would only
        // mark the instance's subtree stale.
        if (std::memcmp(&tr.localRotation(), &p.unitRotation, sizeof p.unitRotation) != 0) tr.SetLocalRotation(p.rotation);
        // Comparing bytes is stricter than comparing values (0 and -0 differ), which at worst
        // costs a needless write.
        if (std::memcmp(&tr.localScale(), &p.scale, sizeof p.scale) != 0) tr.SetLocalScale(p.scale);
        if (position) tr.SetPosition(*position);
        if (rotation) tr.SetRotation(*rotation);
        // Recorded before switching on, so code that runs on OnEnable already finds the object
        // spawned and may despawn it.
        SetMember(h, p, true);
        o->SetActive(true);
        return *o;
    }
    return Build(p, parent, true, position, rotation);
}

GameObject& SpawnPool::Build(Pool& p, GameObject* parent, bool active, const glm::vec3* position,
                             const glm::quat* rotation) {
    GameObject* made = nullptr;
    {
        // Awake and OnEnable wait for the end of the batch, so they see the final place and state.
        Scene::Batch batch(scene_);
        GameObject& o = scene_.Instantiate(p.tmpl, parent);
        Transform& tr = o.transform();
        // The first instance supplies the defaults that reused ones are reset to. They must be
        // read before the caller's position and rotation are applied.
        if (!p.hasDefaults) {
            p.hasDefaults = true;
            p.position = tr.localPosition();
            p.rotation = tr.localRotation();
            p.unitRotation = glm::normalize(p.rotation);
            p.scale = tr.localScale();
        }
        if (position) tr.SetPosition(*position);
        if (rotation) tr.SetRotation(*rotation);
        // Switched off inside the batch, so a preloaded instance is already inactive when the
        // batch ends.
        if (!active) o.SetActive(false);
        made = &o;
        ObjectHandle h = o.handle();
        if (!active) p.idle.push_back(h);
        // Still inside the batch, so the object is known to the pool by the time its Awake runs.
        SetMember(h, p, active);
    }
    return *made;
}

bool SpawnPool::Despawn(GameObject* obj) {
    if (!obj) {
        Log::Error("spawn pool: despawn of no object");
        return false;
    }
    // Handles are looked up only for objects of this pool's own scene.
    Member* m = &obj->scene() == &scene_ ? FindMember(obj->handle()) : nullptr;
    if (!m) {
        Log::Error("spawn pool: \"", obj->name(), "\" is not an instance of the pool; not despawned");
        return false;
    }
    if (!m->spawned) {
        Log::Error("spawn pool: \"", obj->name(), "\" is already despawned");
        return false;
    }
    Pool& p = *m->pool;
    ObjectHandle h = obj->handle();
    // Needs the record's list position, so it comes before the record is cleared or changed.
    Unlist(p, *m, h);
    if (obj->isDestroyed()) {
        // Already on its way out; the pool just lets go of it.
        *m = Member{};
        Log::Warn("spawn pool: \"", obj->name(), "\" is being destroyed; not despawned");
        return false;
    }
    // The record and idle list are settled before the object is switched off. Code reacting to
    // that which despawns it again gets the "already despawned" error instead of a second idle
    // entry.
    m->spawned = false;
    p.idle.push_back(h);
    KillTweens(*obj);
    obj->SetActive(false);
    return true;
}

// Fills the hole with the last entry, so order in the spawned list means nothing. Removing B from
// A, B, C, D gives A, D, C, and D's record now says 1.
void SpawnPool::Unlist(Pool& p, const Member& m, ObjectHandle h) {
    // A crowd of hundreds is despawned one by one: no search through the list.
    size_t i = m.spawnedAt;
    // The stored place is a hint that is checked; if it does not hold this handle, the list is
    // searched after all.
    if (i >= p.spawned.size() || !(p.spawned[i] == h)) {
        auto s = std::find(p.spawned.begin(), p.spawned.end(), h);
        if (s == p.spawned.end()) return;
        i = static_cast<size_t>(s - p.spawned.begin());
    }
    const ObjectHandle last = p.spawned.back();
    p.spawned[i] = last;
    p.spawned.pop_back();
    // When the removed entry was itself the last, i equals the new size and no record needs
    // changing.
    if (Member* moved = FindMember(last); moved && i < p.spawned.size()) moved->spawnedAt = static_cast<uint32_t>(i);
}

bool SpawnPool::Despawn(GameObject* obj, float delaySeconds) {
    if (delaySeconds <= 0) return Despawn(obj);
    const Member* m = obj && &obj->scene() == &scene_ ? FindMember(obj->handle()) : nullptr;
    if (!m || !m->spawned || obj->isDestroyed()) {
        Log::Error("spawn pool: \"", obj ? obj->name() : std::string("no object"),
                   "\" is not a spawned instance of the pool; no despawn planned");
        return false;
    }
    // Delays follow the scene's time, whereas culling and sweeping follow now_, the sum of
    // unscaled frame times.
    const double at = scene_.time().time + delaySeconds;
    if (due_.empty() || at < nextDue_) nextDue_ = at;
    // The life number ties the plan to this spawn. If the object is despawned early and spawned
    // again, its record has another life and the old plan is ignored.
    due_.push_back({obj->handle(), m->life, at});
    return true;
}

void SpawnPool::DespawnDue() {
    // Checked after the frame's destroys, as the scene checks its delayed ones.
    const double now = scene_.time().time;
    if (due_.empty() || now < nextDue_) return;
    // Due entries are moved out first, because despawning can run game code that plans further
    // despawns and so changes due_.
    std::vector<Due> ready;
    double next = std::numeric_limits<double>::infinity();
    std::erase_if(due_, [&](const Due& d) {
        if (now < d.at) {
            next = std::min(next, d.at);
            return false;
        }
        ready.push_back(d);
        return true;
    });
    // Set before the loop below, so a plan added during it can still bring the time forward.
    nextDue_ = next;
    for (const Due& d : ready) {
        const Member* m = FindMember(d.h);
        if (!m || !m->spawned || m->life != d.life) continue; // that spawn has ended already
        if (GameObject* o = scene_.Resolve(d.h)) Despawn(o);
    }
}

bool SpawnPool::IsSpawned(const GameObject* obj) const {
    if (!obj || obj->isDestroyed() || &obj->scene() != &scene_) return false;
    const Member* m = FindMember(obj->handle());
    return m && m->spawned;
}

void SpawnPool::Preload(const std::string& name, int count) {
    Pool& p = Find(name, "preload");
    // Dead handles would count towards the total and leave too few instances.
    Prune(p);
    while (static_cast<int>(p.spawned.size() + p.idle.size()) < count) Build(p, nullptr, false, nullptr, nullptr);
}

int SpawnPool::SpawnedCount(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return 0;
    // The list may hold dead handles until the next sweep, so its size alone would be too high.
    return static_cast<int>(std::count_if(it->second->spawned.begin(), it->second->spawned.end(),
                                          [this](ObjectHandle h) { return scene_.Resolve(h) != nullptr; }));
}

int SpawnPool::IdleCount(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return 0;
    return static_cast<int>(std::count_if(it->second->idle.begin(), it->second->idle.end(),
                                          [this](ObjectHandle h) { return scene_.Resolve(h) != nullptr; }));
}

void SpawnPool::ObjectGone(const GameObject& obj) {
    // Every way a handle stops resolving comes through here, so a pool that heard of none has
    // nothing to sweep: the crowds of enemies and coins are not walked four times a second.
    if (Member* m = FindMember(obj.handle())) m->pool->anyGone = true;
}

void SpawnPool::Prune(Pool& p) {
    if (!p.anyGone) return;
    p.anyGone = false;
    auto gone = [this](ObjectHandle h) {
        if (scene_.Resolve(h)) return false;
        Forget(h);
        return true;
    };
    // Only the entries that move down tell their member the new place: most passes find none gone,
    // and then the crowd's members are not touched at all.
    size_t kept = 0;
    for (size_t i = 0; i < p.spawned.size(); ++i) {
        const ObjectHandle h = p.spawned[i];
        if (gone(h)) continue;
        // If A is gone from A, B, C, then B moves to 0 and C to 1; entries before the first gap
        // keep their place.
        if (kept != i) {
            p.spawned[kept] = h;
            if (Member* m = FindMember(h)) m->spawnedAt = static_cast<uint32_t>(kept);
        }
        ++kept;
    }
    p.spawned.resize(kept);
    // The remaining idle instances keep their order, so the front is still the one idle longest.
    p.idle.erase(std::remove_if(p.idle.begin(), p.idle.end(), gone), p.idle.end());
}

void SpawnPool::Advance(const TimeState& t) {
    // Unscaled time, so culling goes on while the game's time is slowed or stopped. The small
    // tolerance below absorbs rounding in the sum of frame times.
    now_ += t.unscaledDeltaTime;
    // Most frames no pool is due: skip the walk over every template.
    if (now_ + 1e-9 < nextCullAny_) return;
    double next = std::numeric_limits<double>::infinity();
    for (auto& [name, p] : pools_) {
        if (!p.options.cull) continue;
        if (now_ + 1e-9 < p.nextCull) {
            next = std::min(next, p.nextCull);
            continue;
        }
        // Counted from now rather than from the missed time, so a long frame leads to one pass and
        // not several.
        p.nextCull = now_ + p.options.cullInterval;
        Prune(p);
        int culled = 0;
        // Decides what cullAbove limits: the idle instances alone, or spawned and idle together.
        const size_t inUse = p.options.cullIdleOnly ? 0 : p.spawned.size();
        size_t spare = p.idle.size();
        if (p.options.cullUnusedPasses > 0) {
            // The spare number is the smallest low of the recent passes. With 10 idle and lows of
            // 6, 4 and 7, only 4 were unused throughout.
            p.lows.push_back(p.idleLow);
            while (static_cast<int>(p.lows.size()) > p.options.cullUnusedPasses) p.lows.pop_front();
            for (size_t low : p.lows) spare = std::min(spare, low);
        }
        // Every limit must allow the next removal. With 12 in use, 10 idle, cullAbove 15,
        // cullPerPass 5 and 4 spare, it stops after 4, at 18 instances.
        while (static_cast<int>(inUse + p.idle.size()) > p.options.cullAbove && !p.idle.empty() &&
               culled < p.options.cullPerPass && static_cast<size_t>(culled) < spare) {
            ObjectHandle h = p.idle.front();
            p.idle.pop_front();
            Forget(h);
            if (GameObject* o = scene_.Resolve(h)) scene_.Destroy(o);
            ++culled;
        }
        // The culled instances were part of the earlier lows too. After culling 4, lows of 6, 4
        // and 7 become 2, 0 and 3, so they are not counted as spare again.
        for (size_t& low : p.lows) low = low > static_cast<size_t>(culled) ? low - static_cast<size_t>(culled) : 0;
        // The next interval starts from the present count; later despawns raise the idle list but
        // not this low.
        p.idleLow = p.idle.size();
        next = std::min(next, p.nextCull);
    }
    nextCullAny_ = next;
}

void SpawnPool::KillTweens(GameObject& root) {
    // A tween left over from an instance's last life (a frozen death animation) would otherwise move
    // the instance again once it is reused.
    auto* tweens = scene_.FindSystem<TweenSystem>();
    if (!tweens) return;
    struct Walk {
        static void Kill(TweenSystem& t, GameObject& o) {
            t.Kill(o.handle());
            // Tweens are held per object, so those on children have to be ended one by one as
            // well.
            for (size_t i = 0; i < o.children().size(); ++i) Kill(t, *o.children()[i]);
        }
    };
    Walk::Kill(*tweens, root);
}

void SpawnPool::EndFrame() {
    // Runs every frame, ahead of the early return that spaces out the sweep.
    DespawnDue();
    // Stale entries are harmless (spawning skips them, handles never match a newcomer), so the lists
    // are swept a few times a second rather than every frame.
    if (now_ + 1e-9 < nextPrune_) return;
    nextPrune_ = now_ + 0.25;
    for (auto& [name, p] : pools_) Prune(p);
}

} // namespace engine
