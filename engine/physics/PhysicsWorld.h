// The physics of one scene: rigid-body integration, contacts, buffered contact events and queries.
#pragma once
#include "engine/core/Scene.h"
#include "engine/core/TransformWatcher.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Shapes.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <array>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

/// Reached with scene.GetSystem<PhysicsWorld>() (colliders and bodies create it). One step, run by
/// the scene after every FixedUpdate of a physics tick:
///  1. integrate the enabled non-kinematic bodies (gravity, drag, velocity, angular velocity);
///  2. bring the world shapes it keeps up to date: those whose object was moved, turned, scaled,
///     re-parented, re-layered, deactivated or destroyed, or whose settings were written, since the last
///     step (objects moved by transform writes are seen where they are now), and the swept bounds of
///     the colliders on bodies;
///  3. find overlapping pairs (each layer sorted on the axis along which the colliders spread most,
///     then swept against the layers it collides with; planes against all), then push solid pairs
///     apart and bounce their velocities;
///  4. compare with the pairs of the previous step and buffer the events;
///  5. deliver the events: first every exit, then every enter.
/// Pairs: two colliders of one object, or of one rigid body, never form a pair, nor two layers the
/// matrix ignores (Physics::IgnoreLayerCollision). A pair with a trigger reports OnTriggerEnter when
/// the overlap begins and OnTriggerExit when it ends. A pair of solids reports OnCollisionEnter when
/// the contact begins, only if at least one has a non-kinematic body; a resting contact is one
/// contact (no new enter until the two have separated).
/// Delivery: to every enabled behaviour on each collider's object (and, when the collider belongs
/// to a body on an ancestor, on the body's object), skipping objects that are inactive or destroyed.
/// Callbacks may disable, destroy or create colliders: an enter whose pair ended during delivery is
/// dropped, new colliders take part from the next step.
/// Leaving: a collider that is disabled, or whose object is deactivated, sends OnTriggerExit for each
/// of its trigger pairs at once, from OnDisable. A destroyed object's colliders do the same when it
/// is freed at the end of the frame, or earlier at the next step if one runs before that.
/// Fast spheres on a body are tested swept from their previous to their current place against
/// triggers (and as triggers), so a bullet does not pass through an enemy between two steps.
class PhysicsWorld : public SceneSystem, public TransformWatcher {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One physics step of dt seconds (the scene calls it; tests and benchmarks may too).
    void FixedStep(float dt) override;

    /// World units per second squared; (0, -9.81, 0) unless set.
    const glm::vec3& gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g) { gravity_ = g; }
    /// Approach speeds (world units per second) below this do not bounce, so bodies come to rest.
    float bounceThreshold = 0.5f;

    /// The nearest collider the ray enters within maxDistance among the layers of layerMask.
    /// A collider that contains the ray's origin is not hit. Fills `out` only on a hit.
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& out,
                 bool hitTriggers = true) const;
    /// Appends every collider of layerMask that overlaps the sphere; returns how many it appended.
    size_t OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                         bool hitTriggers = true) const;
    /// True when the two colliders formed a pair (trigger or contact) at the last step.
    bool IsTouching(const Collider& a, const Collider& b) const;
    /// Colliders currently registered.
    size_t colliderCount() const { return slots_.size() - freeSlots_.size(); }
    /// Pairs found at the last step.
    size_t pairCount() const { return pairs_.size() - deadPairs_; }

    // Used by Collider and Rigidbody from OnEnable/OnDisable and their destructors.
    void Register(Collider& c);
    void Unregister(Collider& c, bool sendExits);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    /// The enabled body that owns colliders of this object (its own or the nearest ancestor's).
    Rigidbody* FindBody(const GameObject& obj) const;
    /// A setting of a registered collider was written: its shape is worked out again at the next step.
    void ColliderChanged(const Collider& c) { MarkDirty(ColliderSlot(c)); }
    /// The transforms of registered colliders tell the world of their changes (token: a slot).
    void TransformChanged(const Transform& t, uint32_t token, TransformChange what) override;

private:
    // One cache line per collider: round shapes and planes live here whole; a box keeps its axes in
    // boxShapes_. The bounds live in boxOf_, which the sweep reads.
    struct alignas(64) Cached {
        bool trigger = false;
        uint8_t layer = 0;     ///< 255 for a layer number outside 0..31
        WorldShape::Kind kind = WorldShape::Kind::Round;
        float size = 0;        ///< radius of a round shape, height of a plane
        glm::vec3 p0{0.0f}, p1{0.0f}; ///< segment ends of a round shape
        uint32_t id = 0;       ///< the collider's id, read by every pair test without visiting it
        const GameObject* obj = nullptr;
        Rigidbody* body = nullptr;
    };
    struct Pair {
        uint64_t key = 0; ///< lower collider id in the high half
        Collider* a = nullptr;
        Collider* b = nullptr;
        uint32_t slotA = 0, slotB = 0; ///< a's and b's slots, valid while the pair is not dead
        bool trigger = false;
        uint8_t announced = 0;  ///< sides (1 = a, 2 = b) that got the enter and so are owed an exit
        bool dead = false;      ///< ended by Unregister since the last step
        ContactInfo contact;    ///< normal from a to b
    };
    enum class EventType { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        EventType type;
        uint32_t at; ///< of an enter: the pair's index in pairs_ as the step left it
        Pair pair;
    };

    void Integrate(float dt);
    void BuildShapes();
    void Reshape(uint32_t slot);
    void MarkDirty(uint32_t slot) {
        uint16_t& st = state_[slot];
        if (st & kDirty) return;
        // Its object's moves are told again until the shape is worked out anew.
        if (st & kMirror) Unmirror(slot);
        st |= kDirty;
        dirty_.push_back(slot);
    }
    void Unmirror(uint32_t slot);
    static uint32_t ColliderSlot(const Collider& c);
    void MarkBodyColliders(const GameObject& root);
    void DropBodySlot(uint32_t slot);
    void SortAndSweep();
    template <int Axis> void SweepAlong();
    void TestPair(uint32_t sa, uint32_t sb);
    void Resolve(const Pair& p);
    void Diff();
    void Deliver(std::vector<Event>& events);
    void Send(EventType type, Collider& self, Collider& other, const ContactInfo& c, bool selfIsA);
    Pair* FindPair(uint64_t key);

    Scene& scene_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    uint32_t nextId_ = 1;
    std::vector<Collider*> slots_; ///< nullptr where free
    std::vector<uint32_t> freeSlots_;
    std::vector<Cached> cache_;    ///< per slot, kept up to date with its collider (see BuildShapes)
    // Per slot, what the kept record holds.
    static constexpr uint16_t kDirty = 1;  ///< to be worked out again at the next step (listed in dirty_)
    static constexpr uint16_t kShaped = 2; ///< a finite shape other than a plane, in boxOf_
    static constexpr uint16_t kPlane = 4;  ///< a finite plane, in planes_
    static constexpr uint16_t kSphere = 8; ///< a sphere collider (swept when its body moves)
    static constexpr uint16_t kAtOrigin = 16; ///< a sphere centred on its object, kept in round_ alone
    static constexpr uint16_t kSwept = 32;    ///< its bounds this step include a sweep (sweep_)
    static constexpr uint16_t kDynamic = 64;  ///< on a body that is not kinematic: pushed by contacts
    /// The only collider of its object and kAtOrigin: its transform writes the centre itself
    static constexpr uint16_t kMirror = 128;
    /// A sphere on its object's origin on a body: whether contacts push it and how far it swept this
    /// step are read from its body's step record (bodyOf_) where needed, not copied at every step.
    static constexpr uint16_t kRidden = 256;
    static constexpr uint32_t kNoSlot = 0xffffffffu;
    std::vector<uint16_t> state_;
    std::vector<uint32_t> dirty_;
    std::vector<uint32_t> sameObject_; ///< per slot: the next slot whose collider is on the same object
    struct Bounds {
        glm::vec3 lo, hi;
    };
    std::vector<Bounds> base_; ///< per shaped slot not kAtOrigin: its bounds before the sweep
    // A moving object writes its sphere's centre here and nothing else (the transform itself, when
    // mirrored): one small record per slot, from which the bounds are worked out as the sweep reads them.
    std::vector<MirroredPoint> round_; ///< per kAtOrigin slot: the centre and the radius
    std::vector<glm::vec3> sweep_; ///< per kSwept slot: the sphere came from p1 - sweep this step
    std::vector<uint32_t> bodyOf_; ///< per shaped slot on a body: its body's Rigidbody::id_
    // What the step needs of a body after its integration, apart from the body: the colliders' pass
    // reads it here, and a body's record outlives it, so its colliders are found after it left.
    struct BodyStep {
        glm::vec3 motion{0.0f};  ///< world displacement of the last step, for swept trigger tests
        uint32_t firstSlot = kNoSlot; ///< the slots shaped on this body, chained through nextOnBody_
        bool kinematic = false;  ///< as the last integration found it
    };
    std::vector<BodyStep> bodySteps_; ///< by Rigidbody::id_
    std::vector<uint32_t> freeBodyIds_;
    /// Bodies that left since the last step, by id: their chains of slots are shaped again. A
    /// collider that leaves takes itself off its chain, so a chain holds only registered colliders.
    std::vector<uint32_t> departed_;
    std::vector<uint32_t> nextOnBody_; ///< per slot on a body: the next slot of its chain, or kNoSlot
    struct BodySlot {
        uint32_t slot;
        uint32_t body; ///< its Rigidbody::id_
    };
    std::vector<BodySlot> bodySlots_;   ///< shaped slots on a body but the kRidden ones, in no order
    /// Per slot: its index in bodySlots_, kRiderBit for a kRidden slot, or kNoSlot (on no body).
    std::vector<uint32_t> bodySlotAt_;
    static constexpr uint32_t kRiderBit = 0x80000000u;
    /// The step record of the body slot s rides on (kRidden).
    const BodyStep& RiderStep(uint32_t s) const { return bodySteps_[bodyOf_[s]]; }
    /// Whether contacts push the body of slot s (whose state is st).
    bool Pushed(uint32_t s, uint16_t st) const {
        return st & kRidden ? !RiderStep(s).kinematic : (st & kDynamic) != 0;
    }
    /// How far slot s's sphere moved this step when it is tested swept, or nullptr.
    const glm::vec3* SweepOf(uint32_t s, uint16_t st) const {
        if (st & kRidden) {
            const BodyStep& b = RiderStep(s);
            return !b.kinematic && b.motion != glm::vec3(0.0f) ? &b.motion : nullptr;
        }
        return st & kSwept ? &sweep_[s] : nullptr;
    }
    bool planesChanged_ = false;
    std::vector<WorldShape> boxShapes_; ///< per slot, kept like cache_: written for boxes only
    WorldShape ShapeOf(uint32_t slot) const;
    /// A round shape's record (a plane's reads nothing but its height, in cache_).
    geometry::Round RoundOf(uint32_t slot) const;
    std::vector<Rigidbody*> bodies_; ///< registration order; nullptr where one left since the last step
    size_t bodyHoles_ = 0;
    void CompactBodies();
    struct SweepBox {
        glm::vec3 lo, hi;
        uint32_t slot;
    };
    // The broad phase sorts each layer apart: a fast shot passing a crowd of enemies then costs no
    // reordering, and layers that ignore each other are never swept together. A layer's order holds
    // only each shape's start along the axis and its slot, so that keeping it sorted moves 8 bytes a
    // shape; the bounds are read from the slot where a test needs them.
    struct Entry {
        float key; ///< the start along the sweep axis
        uint32_t slot;
    };
    /// Per layer, its shapes in the order of their start along the axis (last step's until refilled).
    std::array<std::vector<Entry>, 32> order_;
    /// Per layer, the entries of its order whose slot no longer names that layer (left, or moved to
    /// another): the sweep drops them, and a layer without any is not filtered.
    std::array<uint32_t, 32> leftOrder_{};
    /// Per layer, the entries of its order that name it and are not triggers.
    std::array<uint32_t, 32> solids_{};
    std::array<uint32_t, 32> joined_{}; ///< scratch: per layer, newcomers appended to its order
    std::array<float, 32> widest_{};   ///< per sorted layer, the widest extent along the axis
    std::vector<Entry> merged_;        ///< scratch for merging the newcomers in
    std::vector<SweepBox> boundsA_, boundsB_; ///< scratch: a layer's bounds in its order
    std::vector<std::pair<uint32_t, uint32_t>> radixKeys_, radixTmp_; ///< scratch of RadixSort
    void RadixSort(std::vector<Entry>& entries);
    void BoundsInOrder(size_t layer, std::vector<SweepBox>& out) const;
    template <int Axis> void SweepFewAgainstMany(size_t few, size_t many, bool fewIsFirstLayer);
    std::vector<uint8_t> inOrder_;     ///< per slot: 1 + the layer whose order lists it, or 0
    /// Per slot: 1 + layer of a swept shape (kLayerBits), or 0; kTriggerBit for a trigger, kRoundBit
    /// for a sphere on its object's origin and on no body (its bounds are its round_ record alone).
    std::vector<uint8_t> listedLayer_;
    static constexpr uint8_t kLayerBits = 63, kRoundBit = 64, kTriggerBit = 128;
    /// Per layer, the entries of its order that name it and are not kRoundBit: a layer without any
    /// (the enemies) reads its starts from round_ without asking each entry what it is.
    std::array<uint32_t, 32> unround_{};
    /// Writes listedLayer_[s], keeping the counts of the order that lists the slot.
    void SetListed(uint32_t s, uint8_t listed) {
        const uint8_t old = listedLayer_[s];
        listedLayer_[s] = listed;
        const uint8_t at = inOrder_[s];
        if (!at || old == listed) return;
        const bool was = (old & kLayerBits) == at, is = (listed & kLayerBits) == at;
        leftOrder_[at - 1u] += uint32_t(was) - uint32_t(is);
        solids_[at - 1u] += uint32_t(is && !(listed & kTriggerBit)) - uint32_t(was && !(old & kTriggerBit));
        unround_[at - 1u] += uint32_t(is && !(listed & kRoundBit)) - uint32_t(was && !(old & kRoundBit));
    }
    std::vector<uint32_t> joining_;    ///< slots that may join a layer's order at the next sweep
    /// Per shaped slot: its bounds, swept ones included, but for a sphere on its object's origin,
    /// whose bounds are worked out from round_ (and its body's move) where they are read (see BoxOf).
    std::vector<SweepBox> boxOf_;
    [[gnu::always_inline]] SweepBox BoxOf(uint32_t s) const {
        const uint16_t st = state_[s];
        if (st & kAtOrigin) {
            const MirroredPoint& r = round_[s];
            const glm::vec3 lo = r.position - glm::vec3(r.reach), hi = r.position + glm::vec3(r.reach);
            if (const glm::vec3* sweep = st & kRidden ? SweepOf(s, st) : nullptr)
                return {glm::min(lo, lo - *sweep), glm::max(hi, hi - *sweep), s};
            return {lo, hi, s};
        }
        return boxOf_[s];
    }
    std::vector<uint32_t> planes_;     ///< plane slots in slot order
    glm::vec3 centreSum_{0.0f}, centreSum2_{0.0f}; ///< of this step's non-plane shapes
    size_t shaped_ = 0;
    uint32_t steps_ = 0;
    int axis_ = 0;
    std::vector<Pair> current_;
    std::vector<Pair> sorted_;                          ///< scratch of Diff
    std::vector<std::pair<uint64_t, uint32_t>> sortKeys_; ///< scratch of Diff: key, index << 1 | trigger
    std::vector<Pair> pairs_;      ///< sorted by key, as of the last step
    size_t deadPairs_ = 0;         ///< entries of pairs_ marked dead
    /// Per slot: the keys of its collider's live pairs in pairs_, in no order. Written only where a
    /// pair begins or ends: most pairs last many steps.
    std::vector<std::vector<uint64_t>> pairsOf_;
    static void Forget(std::vector<uint64_t>& keys, uint64_t key) {
        for (uint64_t& k : keys)
            if (k == key) {
                k = keys.back();
                keys.pop_back();
                return;
            }
    }
    std::vector<Event> events_;
    std::vector<Event> enters_; ///< scratch of Diff
};

} // namespace engine
