// The one listener a transform may have: told when the object's placement may have changed.
#pragma once
#include <cstdint>

namespace engine {

class Transform;

/// What changed: the world position alone (already up to date, rotation and scale as they were), the
/// world rotation alone (up to date, position and scale as they were), or anything (read it again).
enum class TransformChange : uint8_t { Position, Rotation, Other };

/// Kept by whoever mirrors objects' placements elsewhere (the physics world keeps its colliders' world
/// shapes this way instead of reading every object at every step). `token` is the one the watcher gave
/// with Transform::SetWatcher. After Position or Rotation the transform's world values may be read;
/// after Other nothing may be read or written: it may come while a subtree is being marked.
class TransformWatcher {
public:
    virtual void TransformChanged(const Transform& t, uint32_t token, TransformChange what) = 0;

protected:
    ~TransformWatcher() = default;
};

} // namespace engine
