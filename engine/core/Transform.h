// Position, rotation and scale of an object relative to its parent, and their world-space values.
#pragma once
#include "engine/core/TransformWatcher.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

class GameObject;

/// Every GameObject has exactly one Transform. The frame is y up and +z forward; rotations are unit
/// quaternions, Euler angles are degrees applied z, then x, then y, and read back in [0, 360).
/// World values are computed when read and kept until this object or an ancestor changes, so reading
/// them repeatedly costs nothing; rotation() and forward() ignore the shear that non-uniform scales
/// under rotated parents produce (the matrices and TransformPoint include it).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local values, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        PositionMoved();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Replain();
        Moved();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values. The three reads are inline: every mover and physics step calls them, and a
    // value returned from a call costs a round trip through memory.
    glm::vec3 position() const { return World().worldPosition_; }
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const { return World().worldRotation_; }
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// The world scale as far as it can be read without shear.
    glm::vec3 lossyScale() const { return World().worldScale_; }

    glm::vec3 forward() const; ///< world +z of this object
    glm::vec3 right() const;   ///< world +x
    glm::vec3 up() const;      ///< world +y

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;

    /// Moves by a world-space offset.
    void Translate(const glm::vec3& worldOffset);
    /// Rotates by Euler degrees about the local axes.
    void Rotate(const glm::vec3& degrees);
    /// Turns by a world angular velocity (radians per second) over dt with a first-order step, as a
    /// spinning body does every physics step: under a chain that only translates, the local rotation is
    /// the world one and is turned in place.
    void Spin(const glm::vec3& angularVelocity, float dt);
    /// A body's step: Translate(worldOffset) when `moves`, then Spin(angularVelocity, dt) when `spins`,
    /// with the same results and the same watcher calls; fresh under a fresh chain that only
    /// translates (a coin under its anchor), it is one pass over the transform.
    void TranslateAndSpin(bool moves, const glm::vec3& worldOffset, bool spins, const glm::vec3& angularVelocity,
                          float dt);
    /// Turns so that forward points at the target (world position); nothing when they coincide.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy (the tree itself lives in GameObject).
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    /// nullptr when the index is out of range.
    Transform* GetChild(int index) const;
    /// A direct child by name, or a descendant by a "a/b/c" path; nullptr when absent.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    /// Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    /// Euler degrees (z, x, y order) of a rotation, each normalised to [0, 360).
    static glm::vec3 ToEuler(const glm::quat& q);
    static glm::quat FromEuler(const glm::vec3& degrees);

    /// Marks the world values of this object and its subtree stale (the hierarchy calls it on re-parenting).
    void Moved() {
        if (!stale_) MarkSubtreeStale();
    }

    /// The watcher told of every change of the world values (one per transform; nullptr for none).
    /// Every change reaches it as long as it reads the world values after each Other: a stale
    /// transform changing again tells nothing more. Tokens are below 2^31; a new watcher starts
    /// unmirrored.
    void SetWatcher(TransformWatcher* w, uint32_t token) {
        watcher_ = w;
        watchToken_ = token & ~kMirrored;
    }
    TransformWatcher* watcher() const { return watcher_; }
    uint32_t watchToken() const { return watchToken_ & ~kMirrored; }
    /// While mirrored, position-only changes are written into the watcher's mirror table and
    /// rotation-only ones are not told (see TransformWatcher). Only the watcher sets it.
    void SetMirrored(bool on) { watchToken_ = on ? watchToken_ | kMirrored : watchToken_ & ~kMirrored; }
    bool mirrored() const { return (watchToken_ & kMirrored) != 0; }
    /// Tells the watcher that something else of the object that it reads changed (layer, active
    /// state, destruction).
    void Touched() const {
        if (watcher_) watcher_->TransformChanged(*this, watchToken(), TransformChange::Other);
    }

private:
    friend class GameObject;
    // A level with no rotation and unit scale only translates: computing world values skips its
    // arithmetic (most anchors and many objects are such levels).
    void Replain() { plain_ = localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && localScale_ == glm::vec3(1.0f); }
    static glm::vec3 DownTheChain(const Transform* t, glm::vec3 p);
    void MarkSubtreeStale();
    void MarkChildrenStale() {
        // Children that were never read since the last mark are stale already: skip visiting them.
        if (childRefreshed_) MarkEachChildStale();
    }
    void MarkEachChildStale();
    /// After a change of localPosition_ alone: under a fresh chain that only translates, the world
    /// position is set at once (objects that walk every frame then never wait for a refresh).
    void PositionMoved() {
        if (stale_) return; // read later, as a whole
        const Transform* p = parent();
        if (!p) {
            worldPosition_ = localPosition_;
        } else if (!p->stale_ && p->worldPlain_) {
            worldPosition_ = p->worldPosition_ + localPosition_; // as Refresh computes it
        } else {
            MarkSubtreeStale();
            return;
        }
        // Rotation and scale are unchanged; the children's world positions are not. Each way that
        // calls out ends in that call, so the common way (mirrored, or no watcher, and no child read
        // since the last mark) keeps nothing on the stack.
        if (watcher_ && !((watchToken_ & kMirrored) &&
                          MirrorIfFinite(watcher_->mirrorTable()[watchToken_ & ~kMirrored], worldPosition_))) {
            TellPositionAndMarkChildren();
            return;
        }
        MarkChildrenStale();
    }
    /// PositionMoved's end when the watcher is told; never inlined, so that the common way needs no
    /// stack frame.
    [[gnu::noinline]] void TellPositionAndMarkChildren();
    /// The watcher's part of a position-only change: most walkers are mirrored, and then it is a store.
    void TellPosition() const {
        if (watchToken_ & kMirrored) {
            if (MirrorIfFinite(watcher_->mirrorTable()[watchToken_ & ~kMirrored], worldPosition_)) return;
        }
        watcher_->TransformChanged(*this, watchToken(), TransformChange::Position);
    }
    /// Writes p into m when p - m.reach and p + m.reach are both finite, which they are exactly when
    /// |p| + m.reach is (reach >= 0); false, writing nothing, for an overflow or a NaN.
    static bool MirrorIfFinite(MirroredPoint& m, const glm::vec3& p) {
#if defined(__SSE2__)
        // The three sums and tests in one register. The fourth lane holds the reach alone and passes
        // unless it is not a number, when every other lane fails too; its constants differ so that
        // they are read whole rather than spread from one float.
        alignas(16) static constexpr uint32_t kAbs[4] = {0x7fffffffu, 0x7fffffffu, 0x7fffffffu, 0xffffffffu};
        alignas(16) static constexpr float kMax[4] = {3.40282347e+38f, 3.40282347e+38f, 3.40282347e+38f,
                                                      std::numeric_limits<float>::infinity()};
        double xy;
        std::memcpy(&xy, &p.x, sizeof xy);
        const __m128 lo = _mm_castpd_ps(_mm_set_sd(xy));
        const __m128 z = _mm_load_ss(&p.z);
        const __m128 v = _mm_and_ps(_mm_movelh_ps(lo, z), _mm_load_ps(reinterpret_cast<const float*>(kAbs)));
        const __m128 sums = _mm_add_ps(v, _mm_set1_ps(m.reach));
        if (_mm_movemask_ps(_mm_cmple_ps(sums, _mm_load_ps(kMax))) != 0xf) return false;
        _mm_storel_pi(reinterpret_cast<__m64*>(&m.position.x), lo);
        _mm_store_ss(&m.position.z, z);
#else
        constexpr float kMax = 3.40282347e+38f;
        const float r = m.reach;
        if (!(std::fabs(p.x) + r <= kMax && std::fabs(p.y) + r <= kMax && std::fabs(p.z) + r <= kMax)) return false;
        m.position = p;
#endif
        return true;
    }
    void RotationMoved();
    /// Spin's first-order step of q (see Spin).
    static glm::quat Turned(const glm::quat& q, const glm::vec3& av, float dt) {
        // (0, av) * q written out as the maths library's product computes it (the same operations in
        // the same order), so that it is inlined here rather than called.
        const float pw = 0.0f;
        const glm::quat spin(pw * q.w - av.x * q.x - av.y * q.y - av.z * q.z,
                             pw * q.x + av.x * q.w + av.y * q.z - av.z * q.y,
                             pw * q.y + av.y * q.w + av.z * q.x - av.x * q.z,
                             pw * q.z + av.z * q.w + av.x * q.y - av.y * q.x);
        return glm::quat(q.w + 0.5f * dt * spin.w, q.x + 0.5f * dt * spin.x, q.y + 0.5f * dt * spin.y,
                         q.z + 0.5f * dt * spin.z);
    }
    /// glm::normalize(Turned(q, av, dt)) with the same results.
    static glm::quat TurnedUnit(const glm::quat& q, const glm::vec3& av, float dt);
    /// Spin's step of the local rotation, in place.
    void TurnInPlace(const glm::vec3& av, float dt) {
        localRotation_ = TurnedUnit(localRotation_, av, dt);
        plain_ = false; // a turning level is never plain
        if (localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) Replain();
    }
    /// Brings the cached world values up to date (parents first).
    const Transform& World() const {
        if (stale_) Refresh();
        return *this;
    }
    void Refresh() const;
    /// The chain's rotation and scale as a matrix, built only when a point or matrix needs it.
    const glm::mat3& Linear() const;

    // An object is aligned to a cache line and its transform comes first in it, so the first 64 bytes
    // hold all that an object walking every frame reads and writes (its chain, the watcher, the world
    // and local position and the local rotation); the owner and the other world values fill the
    // second line.
    static constexpr uint32_t kMirrored = 0x80000000u; ///< in watchToken_: see SetMirrored
    Transform* parent_ = nullptr; ///< the parent's transform; kept by GameObject with its parent
    // Every write asks for the watcher: it sits with the values that writes touch.
    TransformWatcher* watcher_ = nullptr;
    uint32_t watchToken_ = 0;
    bool plain_ = true; ///< localRotation_ is the identity and localScale_ is one
    // World values, read far more often than written: kept until this object or an ancestor changes.
    // Invariant: a stale transform has only stale descendants, so marking stops at a stale one.
    mutable bool stale_ = true;
    mutable bool childRefreshed_ = false; ///< a child was brought up to date since this was last marked
    mutable bool worldPlain_ = true;   ///< every level up to the root is plain
    mutable glm::vec3 worldPosition_{0.0f};
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    GameObject& owner_;
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    glm::vec3 localScale_{1.0f};
    mutable bool linearStale_ = true; ///< the chain's matrix (kept in the owner's cold lines) is out of date
};

} // namespace engine
