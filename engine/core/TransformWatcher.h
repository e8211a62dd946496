// The one listener a transform may have: told when the object's placement may have changed.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class Transform;

/// What changed: the world position alone (already up to date, rotation and scale as they were), the
/// world rotation alone (up to date, position and scale as they were), or anything (read it again).
enum class TransformChange : uint8_t { Position, Rotation, Other };

/// A world position a watcher keeps for a transform, with how far around it the watcher's use of it
/// reaches (a sphere's radius, never negative): see TransformWatcher.
struct MirroredPoint {
    glm::vec3 position{0.0f};
    float reach = 0;
};

/// Kept by whoever mirrors objects' placements elsewhere (the physics world keeps its colliders' world
/// shapes this way instead of reading every object at every step). `token` is the one the watcher gave
/// with Transform::SetWatcher. After Position or Rotation the transform's world values may be read;
/// after Other nothing may be read or written: it may come while a subtree is being marked.
///
/// A watcher that needs only a transform's world position may mirror it (Transform::SetMirrored): a
/// position-only change is then written into mirrorTable()[token] by the transform itself, without a
/// call, as long as the point and its reach stay finite (otherwise it is told as a Position change);
/// a rotation-only change is not told at all. Every other change is told as usual.
class TransformWatcher {
public:
    virtual void TransformChanged(const Transform& t, uint32_t token, TransformChange what) = 0;

    /// The mirrored points by token; the watcher keeps it valid for every mirrored transform.
    MirroredPoint* mirrorTable() const { return mirror_; }

protected:
    ~TransformWatcher() = default;
    void SetMirrorTable(MirroredPoint* table) { mirror_ = table; }

private:
    MirroredPoint* mirror_ = nullptr;
};

} // namespace engine
