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
    // The base versions take this behaviour out of the scene's walk of that step, so it stops calling
    // them (most components only draw or collide). An override therefore never calls these base versions.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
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
    // The header is 28 bytes, so that a component's first fields share the cache line of its vtable
    // pointer, which the frame's walk brings in anyway: an enemy's or a coin's frame update then
    // reads one line of its component. The bookkeeping that no frame reads (list places, sequence
    // counts, its slab) lies in a record the scene keeps for it (record_).
    /// Started, OnEnable ran, and its object not marked destroyed: all the frame's step walks test.
    bool runnable_ = false;
    bool enabled_ = true;
    bool enabledCalled_ = false; ///< OnEnable ran and OnDisable has not
    bool awoken_ = false;
    uint16_t typeId_ = 0; ///< set by AddComponent; read by every component look-up
    bool started_ = false;
    /// It has timed sequences not yet stopped (their count is in the record): deactivating and
    /// destroying the many behaviours without any then never read their records.
    mutable bool sequenced_ = false;
    GameObject* owner_ = nullptr;
    static constexpr uint32_t kNoRecord = ~0u;
    /// The scene's record of it, from AddComponent until it is destroyed (kNoRecord before).
    uint32_t record_ = kNoRecord;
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
