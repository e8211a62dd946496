// A scene object: name, layer, tag, active state, its place in the tree, its transform and components.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Rigidbody;

/// Objects are created and owned by a Scene (Scene::CreateObject, Scene::Instantiate) and freed at the
/// end of the frame in which Scene::Destroy was called. Hold them through Weak<> across frames.
// Aligned to a cache line, the transform first: what a walking object touches each frame is then one
// line (see Transform), and the object's own hot fields follow the transform's world values.
class alignas(64) GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    /// Physics layer index 0..31 (see Layers).
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = static_cast<int16_t>(layer);
        transform_.Touched();
    }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Calls OnEnable/OnDisable on the subtree as its active-in-hierarchy state changes; deactivation
    /// stops the subtree's timed sequences.
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const {
        if (childHoles_) CompactChildren();
        return children_;
    }
    /// children().size() without squeezing the list, which writes to every child: a crowd's anchor
    /// is counted every frame while its children leave one by one.
    size_t childCount() const { return children_.size() - childHoles_; }
    /// Re-parents keeping the local values (Transform::SetParent keeps world values). nullptr = root.
    /// Refused (logged) when the new parent is this object or one of its descendants.
    void SetParent(GameObject* parent);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    /// A direct child by name or a "a/b" path; nullptr when absent.
    GameObject* FindChild(const std::string& path) const;
    /// A child by index; nullptr when out of range.
    GameObject* GetChild(int index) const;
    /// True when `other` is this object or an ancestor of it.
    bool IsAncestorOf(const GameObject& other) const;

    ObjectHandle handle() const { return handle_; }
    Scene& scene() const { return scene_; }
    /// True from Scene::Destroy until the object is freed at the end of the frame.
    bool isDestroyed() const { return destroyed_; }

    /// Adds a component. It gets Awake (and OnEnable when active) at once, or at the end of the
    /// Instantiate / Scene::Batch that is building this object.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        // Inside an Instantiate the component goes to the slab of its place in the template.
        uint32_t slab = 0;
        T* c;
        if (void* block = TakeComponentBlock(sizeof(T), alignof(T), slab)) {
            try {
                c = ::new (block) T(std::forward<Args>(args)...);
            } catch (...) {
                GiveComponentBlock(slab, block);
                throw;
            }
        } else {
            c = new T(std::forward<Args>(args)...);
        }
        c->typeId_ = static_cast<uint16_t>(ComponentTypeId<T>());
        Attach(c, slab);
        return *c;
    }
    /// The first component of type T (or derived) on this object; nullptr when none.
    template <class T> T* GetComponent() const {
        // Its own class first (most look-ups name it), else the first that derives from T.
        T* derived = nullptr;
        for (auto& c : components_) {
            if constexpr (std::is_base_of_v<Behaviour, T>)
                if (c->typeId_ == ComponentTypeId<T>()) return static_cast<T*>(c.get());
            if constexpr (!std::is_final_v<T>)
                if (!derived) derived = ComponentCast<T>(c.get());
        }
        return derived;
    }
    /// On this object or the nearest ancestor that has one.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// On this object or a descendant, depth first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* c : children())
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (GameObject* c : children()) c->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    /// Asks that changes of this object's active state, children, sibling order, components (added or
    /// switched on and off) and its destruction be counted in structureChanges(). Interface elements
    /// ask: their layout depends on these, and the count lets it run only when one happened.
    void WatchStructure() { structureWatched_ = true; }
    /// How many such changes watched objects have seen, in every scene; only grows.
    static uint64_t structureChanges() { return structureChanges_; }
    /// Counts a change of a watched object (the hierarchy, components and the scene call it).
    void StructureChanged() const {
        if (structureWatched_) ++structureChanges_;
    }

private:
    friend class Scene;
    friend class PhysicsWorld;
    friend class Transform;
    GameObject(Scene& scene, std::string name, ObjectHandle handle);
    /// Memory for a component, from a slab while a template is being built (slab set), else nullptr.
    void* TakeComponentBlock(std::size_t size, std::size_t align, uint32_t& slab);
    void GiveComponentBlock(uint32_t slab, void* block);
    /// Destroys and frees a component made by AddComponent.
    void DeleteComponent(Behaviour* c);
    /// Destroys and frees a component whose memory came from the slab (0: the heap).
    void FreeComponent(Behaviour* c, uint32_t slab);
    /// Takes ownership of a component made by AddComponent in memory of the slab (0: the heap).
    void Attach(Behaviour* c, uint32_t slab);
    /// Places a new object (not yet listed anywhere) under the parent.
    void AttachTo(GameObject& parent);
    void RefreshActiveInHierarchy();
    // A child leaving a long list (an anchor holding thousands of enemies) leaves a hole instead of
    // shifting the rest; the list is squeezed when read or when half of it is holes.
    void AddChild(GameObject* c);
    void RemoveChild(GameObject* c);
    void CompactChildren() const;

    /// Sets the parent link of the object and of its transform (the tree's lists are the caller's).
    void LinkParent(GameObject* p) {
        parent_ = p;
        transform_.parent_ = p ? &p->transform_ : nullptr;
    }

    Transform transform_{*this};
    // What the physics step reads of the objects it moves shares the transform's second line; the
    // rest is packed so that the object stays five lines long.
    int16_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool structureWatched_ = false;
    uint16_t bodyCount_ = 0; ///< how many of its rigid bodies are registered
    GameObject* parent_ = nullptr;
    Rigidbody* body_ = nullptr; ///< the registered rigid body on this object (kept by PhysicsWorld)
    ObjectHandle handle_;
    Scene& scene_;
    uint32_t slab_ = 0; ///< the scene's slab it was made in (see ObjectSlabs); 0: the heap
    mutable uint32_t childHoles_ = 0;
    mutable glm::mat3 worldLinear_{1.0f}; ///< the transform's: rotation and scale of its whole chain
    mutable uint32_t indexInParent_ = 0; ///< where this object sits in its parent's children_
    std::string name_;
    std::string tag_ = "Untagged";
    mutable std::vector<GameObject*> children_; ///< nullptr where a child left (see childHoles_)
    std::vector<std::unique_ptr<Behaviour>> components_;
    static inline uint64_t structureChanges_ = 0;
};

template <class T> Weak<T>::Weak(T* p) {
    if (!p) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        handle_ = p->handle();
    } else {
        handle_ = p->gameObject().handle();
    }
    ptr_ = p;
}

} // namespace engine
