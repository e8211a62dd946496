// A collider setting that tells its collider when it is written.
#pragma once

namespace engine {

class Collider;

/// Reads as a T and is written like one; each write tells the owning collider, so that the physics world
/// works a shape out again only after one of its settings or its object's placement changed.
template <class T> class ColliderSetting {
public:
    ColliderSetting(Collider* owner, const T& value) : value_(value), owner_(owner) {}
    ColliderSetting(const ColliderSetting&) = delete;
    ColliderSetting& operator=(const ColliderSetting& other) { return *this = other.value_; }
    /// Defined in Collider.h, where the collider is complete.
    ColliderSetting& operator=(const T& value);
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    T value_;
    Collider* owner_;
};

} // namespace engine
