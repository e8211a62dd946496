// The base of every component: engine callbacks, the enabled switch and timed sequences.
#pragma once
#include "engine/core/ComponentType.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Scene;

/// Contact information passed to OnCollisionEnter.
struct Collision {
    GameObject* other = nullptr;
    Collider* collider = nullptr; ///< the other object's collider
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

/// Lifecycle (the scene guarantees it):
/// - Awake once when the object is created, active or not; objects built together (one Instantiate or
///   one Scene::Batch) all exist before the first of their Awakes runs.
/// - OnEnable each time the behaviour becomes enabled and its object active in the hierarchy;
///   OnDisable when that ends. Deactivating the object stops its timed sequences.
/// - Start once, before the first Update/FixedUpdate while enabled and active.
/// - Each frame: FixedUpdate per 0.02 s physics step, then Update, then LateUpdate, in creation order.
/// - OnDestroy at the end of the frame in which the object was destroyed.
class Behaviour {
public:
    virtual ~Behaviour();
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults tell the scene that this behaviour has no such step, so it stops calling it
    // (most components only draw or collide). An override therefore never calls these base versions.
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    /// Calls OnEnable/OnDisable when the change matters (object active in the hierarchy).
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a timed sequence owned by this behaviour. It runs synchronously to its first co_await.
    /// Refused (logged, returns 0) when the object is inactive. Several may run at once.
    SequenceId StartSequence(Sequence seq);
    /// Stops one sequence of this behaviour; unknown or finished ids are ignored.
    void StopSequence(SequenceId id);
    void StopAllSequences();
    /// Pauses (true) or resumes (false) this behaviour's Update without disabling it: the frame's walk
    /// then passes it without reading it. For one with nothing to do each frame for a while (a dying
    /// enemy waiting to be despawned, a coin in flight); its other callbacks and sequences still run.
    void SetUpdatePaused(bool paused);

    /// The id of the class this component was made as (see ComponentTypeId); 0 when made outside
    /// GameObject::AddComponent.
    uint32_t componentTypeId() const { return typeId_; }

private:
    friend class GameObject;
    friend class Scene;
    // The flags the frame's step walks test come first, in the cache line of the object's vtable
    // pointer, so that a walk over a thousand behaviours touches one line of each.
    /// Started, OnEnable ran, and its object not marked destroyed: all the frame's step walks test.
    bool runnable_ = false;
    bool noFixedUpdate_ = false, noUpdate_ = false, noLateUpdate_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; ///< OnEnable ran and OnDisable has not
    GameObject* owner_ = nullptr;
    uint64_t order_ = 0; ///< creation order, the order of every callback
    static constexpr uint32_t kNotListed = ~0u;
    /// Place in each of the scene's behaviour lists (kNotListed when not in it).
    uint32_t listIndex_[5] = {kNotListed, kNotListed, kNotListed, kNotListed, kNotListed};
    /// Its timed sequences not yet stopped: most behaviours have none, and then stopping them (on
    /// every deactivation and destruction) need not look through the scene's running sequences.
    mutable uint32_t runningSequences_ = 0;
    uint32_t typeId_ = 0; ///< set by AddComponent; read by every component look-up
    uint32_t slab_ = 0;   ///< the scene's slab it was made in (see ObjectSlabs); 0: the heap
    SequenceId lastSequence_ = 0; ///< the id of the last one started
};

namespace detail {
template <class T> int32_t LearnComponentCast(Behaviour* b) {
    T* t = dynamic_cast<T*>(b);
    int32_t offset = t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(b)) : kCastNone;
    const uint32_t id = b->componentTypeId();
    if (id != 0) {
        auto& table = ComponentCastTable<T>::offsets;
        if (table.size() <= id) table.resize(id + 1, kCastUnknown);
        table[id] = offset;
    }
    return offset;
}
} // namespace detail

/// The component as a T (its own class or one it derives from), nullptr when it is not one. Works out
/// the answer once per pair of classes; afterwards a table read.
template <class T> T* ComponentCast(Behaviour* b) {
    if (!b) return nullptr;
    const uint32_t id = b->componentTypeId();
    if constexpr (std::is_base_of_v<Behaviour, T>)
        if (id == ComponentTypeId<T>()) return static_cast<T*>(b);
    const auto& table = detail::ComponentCastTable<T>::offsets;
    int32_t offset = id != 0 && id < table.size() ? table[id] : detail::kCastUnknown;
    if (offset == detail::kCastUnknown) offset = detail::LearnComponentCast<T>(b);
    return offset == detail::kCastNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(b) + offset);
}
template <class T> const T* ComponentCast(const Behaviour* b) { return ComponentCast<T>(const_cast<Behaviour*>(b)); }

} // namespace engine
