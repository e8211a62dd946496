// Weak generational handles: a handle to a destroyed or recycled object reads as none.
#pragma once
#include <cstdint>

namespace engine {

class GameObject;
class Scene;

/// Identifies one object of one scene for as long as it lives. Copyable, never dangling.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0; ///< 0 is never used by a live object, so a default handle is none
    bool operator==(const ObjectHandle&) const = default;
};

/// Resolves a handle against the current scene; nullptr when the object is gone (or marked to be
/// destroyed at the end of this frame).
GameObject* Resolve(ObjectHandle h);

/// A weak reference to an object or to one of its components. `Get()` is nullptr once the object is
/// destroyed, so a behaviour holding a stale target finds out instead of crashing.
template <class T> class Weak {
public:
    Weak() = default;
    Weak(T* p); // NOLINT: implicit from a pointer, like a smart pointer
    T* Get() const { return Resolve(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Weak(); }
    ObjectHandle handle() const { return handle_; }
    bool operator==(const Weak& o) const { return handle_ == o.handle_ && ptr_ == o.ptr_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    ObjectHandle handle_{};
    T* ptr_ = nullptr;
};

} // namespace engine
