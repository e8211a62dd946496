// The spawn pool: reusable instances of templates, keyed by template name.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"

#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// One pool per scene, reached through Scene::GetSystem<SpawnPool>(). Spawn hands out an idle instance
/// of a template (reactivated, so its behaviours get OnEnable and should reset there) or builds a new
/// one; Despawn deactivates an instance (OnDisable) and keeps it idle for reuse. Instances are held by
/// handle: one destroyed by anybody simply drops out of the pool. Idle instances above a limit are
/// destroyed a few at a time at an interval of real seconds.
class SpawnPool : public SceneSystem {
public:
    /// Settings of one template's pool; fixed at registration.
    struct Options {
        int preload = 0;            ///< idle instances built at registration
        bool cull = false;          ///< destroy idle instances above cullAbove
        int cullAbove = 10;         ///< instances (live and idle) the template may keep
        /// cullAbove counts idle instances only: a crowd in use does not make the pool destroy the
        /// spares it will hand out again a moment later.
        bool cullIdleOnly = false;
        /// Above 0: a pass culls no more instances than stayed idle through each of the last that many
        /// intervals (the fewest idle seen in each), so spares that a wave keeps coming back for stay.
        int cullUnusedPasses = 0;
        int cullPerPass = 20;       ///< idle instances destroyed per pass at most
        float cullInterval = 1.0f;  ///< real seconds between passes
    };

    explicit SpawnPool(Scene& scene) : scene_(scene) {}

    /// Registers a template under its name. False (and nothing changes) when the name is already known.
    /// Throws engine::Error for a template without name or builder.
    bool RegisterTemplate(const Template& t, const Options& options);
    bool RegisterTemplate(const Template& t) { return RegisterTemplate(t, Options{}); }
    /// Registers the template stored under a resource path (its name is the template's own name).
    /// Throws engine::Error naming the path when it is unknown.
    bool RegisterTemplate(const std::string& resourcePath, const Options& options);
    bool HasTemplate(const std::string& name) const { return byName_.count(name) != 0; }

    /// An active instance of the registered template, re-parented under `parent` (nullptr: a root) with
    /// the template's local position, rotation and scale. Throws engine::Error naming an unknown name;
    /// an error of the template's builder propagates and leaves the pool as it was.
    GameObject& Spawn(const std::string& name, GameObject* parent = nullptr);
    /// The same, then placed at a world position and rotation before its behaviours are enabled.
    GameObject& Spawn(const std::string& name, GameObject* parent, const glm::vec3& position,
                      const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    /// Registers the template (default options) when its name is new, then spawns it.
    GameObject& Spawn(const Template& t, GameObject* parent = nullptr);
    GameObject& Spawn(const Template& t, GameObject* parent, const glm::vec3& position,
                      const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    /// As Spawn by name, but nullptr (nothing logged) when no template of that name is registered.
    GameObject* TrySpawn(const std::string& name, GameObject* parent = nullptr);
    /// TrySpawn by the template's name, for callers that hold the template: its pool is found by the
    /// template's address after the first spawn (the name is still compared, so a template object
    /// renamed or replaced at the same address finds the pool of its name).
    GameObject* TrySpawn(const Template& t, GameObject* parent = nullptr);

    /// Deactivates a spawned instance and keeps it idle; tweens still running on it or its children are
    /// killed (without OnComplete) so they cannot move it in its next life. An object the pool does not hold as spawned
    /// (not pooled, already idle, or nullptr) is refused with a logged error; returns false then.
    bool Despawn(GameObject* obj);
    /// Despawns the instance after `delaySeconds` of scaled time, as Scene::Destroy does with a delay
    /// (short-lived effects). Nothing happens when that spawn has ended by then (despawned, destroyed,
    /// or despawned and spawned again). False, with a logged error, for an object the pool does not
    /// hold as spawned.
    bool Despawn(GameObject* obj, float delaySeconds);
    /// True when the object is an instance of this pool handed out by Spawn and not yet despawned.
    bool IsSpawned(const GameObject* obj) const;

    /// Builds idle instances until the template has `count` instances in all. Throws engine::Error
    /// naming an unknown name.
    void Preload(const std::string& name, int count);

    /// Live counts of a template (0 for an unknown name); destroyed instances are not counted.
    int SpawnedCount(const std::string& name) const;
    int IdleCount(const std::string& name) const;

    void Advance(const TimeState& t) override;
    void EndFrame() override;
    /// Notes the pool of an instance destroyed by others: only such pools' lists need a sweep.
    void ObjectGone(const GameObject& obj) override;

private:
    struct Pool {
        Template tmpl;
        Options options;
        std::vector<ObjectHandle> spawned;
        std::deque<ObjectHandle> idle; ///< oldest despawned first
        bool hasDefaults = false;      ///< the template's local transform, taken from the first build
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::quat unitRotation{1, 0, 0, 0}; ///< rotation as SetLocalRotation keeps it (normalised)
        glm::vec3 scale{1.0f};
        double nextCull = 0;
        size_t idleLow = 0; ///< the fewest idle instances since the last cull pass
        std::deque<size_t> lows; ///< idleLow of the last cullUnusedPasses intervals, newest last
        bool anyGone = false; ///< an instance of its lists was destroyed since the last Prune
    };
    /// What the pool knows of the object in one scene slot; it is about that slot's object only while
    /// the generations agree.
    struct Member {
        Pool* pool = nullptr;
        uint32_t generation = 0;
        uint32_t life = 0; ///< counts the spawns of the slot's object, so a due despawn finds its own
        uint32_t spawnedAt = 0; ///< its index in the pool's spawned list while spawned (checked before use)
        bool spawned = false;
    };
    /// A despawn waiting for its time.
    struct Due {
        ObjectHandle h;
        uint32_t life = 0;
        double at = 0; ///< scaled scene time
    };

    Pool& Find(const std::string& name, const char* what);
    GameObject& SpawnFrom(Pool& p, GameObject* parent, const glm::vec3* position, const glm::quat* rotation);
    GameObject& Build(Pool& p, GameObject* parent, bool active, const glm::vec3* position, const glm::quat* rotation);
    /// Drops the instances destroyed by others from both lists (nothing to do unless anyGone).
    void Prune(Pool& p);
    void KillTweens(GameObject& root);
    Member* FindMember(ObjectHandle h) {
        if (h.index >= members_.size()) return nullptr;
        Member& m = members_[h.index];
        return m.pool && m.generation == h.generation ? &m : nullptr;
    }
    const Member* FindMember(ObjectHandle h) const { return const_cast<SpawnPool*>(this)->FindMember(h); }
    void SetMember(ObjectHandle h, Pool& p, bool spawned) {
        if (h.index >= members_.size()) members_.resize(h.index + 1);
        Member& m = members_[h.index];
        const uint32_t life = m.life + (spawned ? 1u : 0u);
        m = Member{&p, h.generation, life, 0, spawned};
        if (spawned) {
            m.spawnedAt = static_cast<uint32_t>(p.spawned.size());
            p.spawned.push_back(h);
        }
    }
    /// Takes the handle out of the spawned list; the last entry fills its place.
    void Unlist(Pool& p, const Member& m, ObjectHandle h);
    void DespawnDue();
    void Forget(ObjectHandle h) {
        if (Member* m = FindMember(h)) *m = Member{};
    }

    Scene& scene_;
    std::map<std::string, Pool> pools_; ///< walked in name order by the cull and the sweep
    /// The same pools by name for look-ups: every spawn finds its pool by name, a hash and one
    /// comparison instead of a walk down the tree (map nodes do not move).
    std::unordered_map<std::string, Pool*> byName_;
    /// The pools last found for template objects: a spawn by template hashes an address, not a name.
    std::unordered_map<const Template*, Pool*> byTemplate_;
    std::vector<Member> members_; ///< by scene slot index: a look-up per spawn and despawn is one load
    std::vector<Due> due_;        ///< delayed despawns, in the order asked
    double nextDue_ = 0;          ///< the earliest time in due_ (when not empty)
    double now_ = 0; ///< real seconds seen by this pool
    double nextPrune_ = 0; ///< when EndFrame next drops instances destroyed by others
    double nextCullAny_ = 0; ///< no pool is due for a cull pass before this (real seconds)
};

} // namespace engine
