#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {
uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t(std::min(a, b)) << 32) | std::max(a, b); }

// x - x is 0 for every finite x and NaN for an infinity or NaN: one branch-free test for them all.
bool Finite(const glm::vec3& v) { return (v.x - v.x) + (v.y - v.y) + (v.z - v.z) == 0.0f; }
#if defined(__SSE2__)
/// (v.x, v.y, v.z, 0).
__m128 Load3(const glm::vec3& v) {
    double xy;
    std::memcpy(&xy, &v.x, sizeof xy);
    return _mm_movelh_ps(_mm_castpd_ps(_mm_set_sd(xy)), _mm_load_ss(&v.z));
}
/// v's first three lanes.
void Store3(glm::vec3& to, __m128 v) {
    _mm_storel_pi(reinterpret_cast<__m64*>(&to.x), v);
    _mm_store_ss(&to.z, _mm_movehl_ps(v, v));
}
#else
/// Finite(a) && Finite(b) in one test: each a - a is zero when a is finite and not a number otherwise.
bool Finite(const glm::vec3& a, const glm::vec3& b) {
    return ((a.x - a.x) + (a.y - a.y) + (a.z - a.z)) + ((b.x - b.x) + (b.y - b.y) + (b.z - b.z)) == 0.0f;
}
#endif

bool ShapeIsFinite(const WorldShape& s) {
    if (s.kind == WorldShape::Kind::Plane) return std::isfinite(s.planeY);
    return Finite(s.lo) && Finite(s.hi);
}

bool Usable(const GameObject& o) { return !o.isDestroyed() && o.activeInHierarchy(); }

// A float's bits reordered so that unsigned comparison orders like the floats (finite values).
uint32_t OrderedBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}
} // namespace

// Stable least-significant-digit radix sort on the start along the axis, in three passes of 11 bits:
// a crowd that reshuffled too much for insertion costs linear time instead of n log n.
void PhysicsWorld::RadixSort(std::vector<Entry>& entries) {
    const size_t n = entries.size();
    radixKeys_.resize(n);
    radixTmp_.resize(n);
    for (size_t i = 0; i < n; ++i) radixKeys_[i] = {OrderedBits(entries[i].key), static_cast<uint32_t>(i)};
    for (int shift = 0; shift < 32; shift += 11) {
        uint32_t count[2049] = {};
        for (const auto& k : radixKeys_) ++count[((k.first >> shift) & 2047u) + 1];
        for (size_t b = 1; b < 2049; ++b) count[b] += count[b - 1];
        for (const auto& k : radixKeys_) radixTmp_[count[(k.first >> shift) & 2047u]++] = k;
        radixKeys_.swap(radixTmp_);
    }
    merged_.resize(n);
    for (size_t i = 0; i < n; ++i) merged_[i] = entries[radixKeys_[i].second];
    entries.swap(merged_);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}

PhysicsWorld::~PhysicsWorld() {
    // The scene frees its objects before its systems; anything left only forgets the world.
    for (Collider* c : slots_)
        if (c) {
            c->world_ = nullptr;
            c->transform().SetWatcher(nullptr, 0);
        }
    for (Rigidbody* b : bodies_) {
        if (!b) continue;
        b->world_ = nullptr;
        --b->gameObject().bodyCount_;
        if (b->gameObject().body_ == b) b->gameObject().body_ = nullptr;
    }
}

// ---- registration ----

void PhysicsWorld::Register(Collider& c) {
    if (c.world_) return;
    if (c.id_ == 0) c.id_ = nextId_++;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(nullptr);
        cache_.emplace_back();
        boxShapes_.emplace_back();
        pairsOf_.emplace_back();
        inOrder_.push_back(0);
        listedLayer_.push_back(0);
        boxOf_.emplace_back();
        state_.push_back(0);
        bodyOf_.push_back(0);
        sameObject_.push_back(kNoSlot);
        base_.emplace_back();
        round_.emplace_back();
        SetMirrorTable(round_.data());
        bodySlotAt_.push_back(kNoSlot);
        nextOnBody_.push_back(kNoSlot);
        sweep_.emplace_back(0.0f);
    }
    slots_[slot] = &c;
    cache_[slot].id = c.id_;
    c.slot_ = slot;
    c.world_ = this;
    // The object's transform tells this world of its changes; its colliders here form a list.
    Transform& t = c.transform();
    sameObject_[slot] = t.watcher() == this ? t.watchToken() : kNoSlot;
    // A second collider on the object: the moves are told again (SetWatcher ends the mirror).
    if (sameObject_[slot] != kNoSlot) state_[sameObject_[slot]] &= static_cast<uint16_t>(~kMirror);
    t.SetWatcher(this, slot);
    state_[slot] = 0;
    MarkDirty(slot);
}

void PhysicsWorld::Unregister(Collider& c, bool sendExits) {
    if (c.world_ != this) return;
    const uint32_t slot = c.slot_;
    slots_[slot] = nullptr;
    freeSlots_.push_back(slot);
    c.world_ = nullptr;
    Transform& t = c.transform();
    if (t.watcher() == this) {
        if (t.watchToken() == slot) {
            const uint32_t next = sameObject_[slot];
            t.SetWatcher(next == kNoSlot ? nullptr : this, next == kNoSlot ? 0 : next);
        } else {
            for (uint32_t s = t.watchToken(); s != kNoSlot; s = sameObject_[s])
                if (sameObject_[s] == slot) {
                    sameObject_[s] = sameObject_[slot];
                    break;
                }
        }
    }
    sameObject_[slot] = kNoSlot;
    if (state_[slot] & kPlane) planesChanged_ = true;
    state_[slot] = 0; // a pending entry in dirty_ is skipped
    SetListed(slot, 0);
    DropBodySlot(slot);
    // Only this collider's pairs: they are marked ended in place, so the sorted list stays valid and
    // the cost does not grow with every other pair in the world.
    std::vector<uint64_t>& mine = pairsOf_[c.slot_];
    std::vector<Pair> ended;
    for (uint64_t key : mine) {
        Pair* p = FindPair(key);
        if (!p || (p->a != &c && p->b != &c)) continue;
        p->dead = true;
        ++deadPairs_;
        Forget(pairsOf_[p->a == &c ? p->slotB : p->slotA], key);
        if (sendExits && p->trigger && p->announced) ended.push_back(*p);
    }
    mine.clear();
    // In the order of the pairs: exits reach the game in the order they always did.
    std::sort(ended.begin(), ended.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    for (const Pair& p : ended) {
        if (p.announced & 1) Send(EventType::TriggerExit, *p.a, *p.b, p.contact, true);
        if (p.announced & 2) Send(EventType::TriggerExit, *p.b, *p.a, p.contact, false);
    }
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.world_) return;
    b.world_ = this;
    if (freeBodyIds_.empty()) {
        b.id_ = static_cast<uint32_t>(bodySteps_.size());
        bodySteps_.emplace_back();
    } else {
        b.id_ = freeBodyIds_.back();
        freeBodyIds_.pop_back();
    }
    bodySteps_[b.id_].motion = glm::vec3(0.0f);
    b.index_ = bodies_.size();
    bodies_.push_back(&b);
    ++b.gameObject().bodyCount_;
    if (!b.gameObject().body_) b.gameObject().body_ = &b;
    MarkBodyColliders(b.gameObject());
}

// The colliders of the object and its descendants may belong to another body now.
void PhysicsWorld::MarkBodyColliders(const GameObject& root) {
    const Transform& t = root.transform();
    if (t.watcher() == this)
        for (uint32_t s = t.watchToken(); s != kNoSlot; s = sameObject_[s]) MarkDirty(s);
    for (const GameObject* child : root.children())
        if (child) MarkBodyColliders(*child);
}

void PhysicsWorld::DropBodySlot(uint32_t slot) {
    const uint32_t at = bodySlotAt_[slot];
    if (at == kNoSlot) return;
    // Off its body's chain (a short one); a chain its body's departure dissolved no longer holds it.
    for (uint32_t* link = &bodySteps_[bodyOf_[slot]].firstSlot; *link != kNoSlot; link = &nextOnBody_[*link])
        if (*link == slot) {
            *link = nextOnBody_[slot];
            break;
        }
    if (!(at & kRiderBit)) {
        const BodySlot last = bodySlots_.back();
        bodySlots_[at] = last;
        bodySlotAt_[last.slot] = at;
        bodySlots_.pop_back();
    }
    bodySlotAt_[slot] = kNoSlot;
}

uint32_t PhysicsWorld::ColliderSlot(const Collider& c) { return c.slot_; }

void PhysicsWorld::Unmirror(uint32_t slot) {
    state_[slot] &= static_cast<uint16_t>(~kMirror);
    slots_[slot]->transform().SetMirrored(false);
}

void PhysicsWorld::TransformChanged(const Transform& t, uint32_t token, TransformChange what) {
    for (uint32_t s = token; s != kNoSlot; s = sameObject_[s]) {
        const bool atOrigin = (state_[s] & (kDirty | kAtOrigin)) == kAtOrigin;
        // A turn leaves a sphere on its object's origin where it was.
        if (atOrigin && what == TransformChange::Rotation) continue;
        if (atOrigin && what == TransformChange::Position) {
            // The object alone moved, its scale as it was: the sphere moves with it at once, while the
            // transform is at hand.
            MirroredPoint& r = round_[s];
            const glm::vec3 centre = t.position();
            if (Finite(centre - glm::vec3(r.reach)) && Finite(centre + glm::vec3(r.reach))) {
                r.position = centre;
                continue;
            }
        }
        MarkDirty(s);
    }
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (b.world_ != this) return;
    b.world_ = nullptr;
    // A hole, closed at a later step, so that leaving costs the same with thousands of bodies.
    bodies_[b.index_] = nullptr;
    // Its colliders are found at the next step: the object may be on its way out, children first.
    departed_.push_back(b.id_);
    freeBodyIds_.push_back(b.id_);
    ++bodyHoles_;
    GameObject& obj = b.gameObject();
    --obj.bodyCount_;
    if (obj.body_ == &b) {
        obj.body_ = nullptr;
        // A second enabled body on the same object takes over: the one registered first.
        if (obj.bodyCount_ > 0)
            for (Rigidbody* other : bodies_)
                if (other && &other->gameObject() == &obj) {
                    obj.body_ = other;
                    break;
                }
    }
}

void PhysicsWorld::CompactBodies() {
    // Holes are closed once they are a quarter of the list: each closing renumbers the bodies after
    // the first hole, and coins leave every few steps. The order stays that of registration.
    if (!bodyHoles_ || bodyHoles_ * 4 < bodies_.size()) return;
    // Only the bodies after the first hole change places.
    const auto first = std::find(bodies_.begin(), bodies_.end(), nullptr);
    size_t i = static_cast<size_t>(first - bodies_.begin());
    bodies_.erase(std::remove(first, bodies_.end(), nullptr), bodies_.end());
    for (; i < bodies_.size(); ++i) bodies_[i]->index_ = i;
    bodyHoles_ = 0;
}

Rigidbody* PhysicsWorld::FindBody(const GameObject& obj) const {
    if (bodies_.size() == bodyHoles_) return nullptr;
    for (const GameObject* o = &obj; o; o = o->parent())
        if (o->body_) return o->body_;
    return nullptr;
}

// ---- the step ----

void PhysicsWorld::FixedStep(float dt) {
    CompactBodies();
    Integrate(dt);
    BuildShapes();
    current_.clear();
    SortAndSweep();
    for (const Pair& p : current_)
        if (!p.trigger) Resolve(p);
    Diff();
    std::vector<Event> events;
    events.swap(events_);
    Deliver(events);
    events.clear();
    if (events_.empty()) events_.swap(events); // keep the capacity
}

void PhysicsWorld::Integrate(float dt) {
    // Through plain pointers: the flag byte written for each body would otherwise make the tables'
    // addresses be read again.
    Rigidbody* const* const bodies = bodies_.data();
    BodyStep* const steps = bodySteps_.data();
    const size_t count = bodies_.size();
    const glm::vec3 fall = gravity_ * dt;
#if defined(__SSE2__)
    const __m128 fallLanes = Load3(fall), dtLanes = _mm_set1_ps(dt);
#endif
    // A few hundred bodies stay in the caches from one step to the next: fetching them ahead would
    // cost more instructions than it hides. (One loop: the transform's step is inlined into it once.)
    const bool fetchAhead = count >= 512;
    for (size_t i = 0; i < count; ++i) {
        // A body and its object lie apart in memory: fetch them a few bodies ahead.
        if (fetchAhead) {
            if (i + 16 < count && bodies[i + 16]) __builtin_prefetch(bodies[i + 16]);
            if (i + 8 < count && bodies[i + 8]) {
                const char* ahead = reinterpret_cast<const char*>(&bodies[i + 8]->gameObject());
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
        }
        Rigidbody* b = bodies[i];
        if (!b) continue;
        BodyStep& step = steps[b->id_];
        const bool kinematic = b->isKinematic;
        step.kinematic = kinematic;
        GameObject& obj = b->gameObject();
        if (kinematic || obj.isDestroyed()) {
            step.motion = glm::vec3(0.0f);
            continue;
        }
#if defined(__SSE2__)
        // Lanes x, y, z and an unused zero: each lane does the operations below in their order.
        __m128 v = Load3(b->velocity), av = Load3(b->angularVelocity);
        if (b->useGravity) v = _mm_add_ps(v, fallLanes);
        if (b->drag > 0) v = _mm_div_ps(v, _mm_set1_ps(1.0f + b->drag * dt));
        if (b->angularDrag > 0) av = _mm_div_ps(av, _mm_set1_ps(1.0f + b->angularDrag * dt));
        // a - a is zero for a finite a and not a number otherwise, in each lane.
        const __m128 finite = _mm_add_ps(_mm_sub_ps(v, v), _mm_sub_ps(av, av));
        if (_mm_movemask_ps(_mm_cmpneq_ps(finite, _mm_setzero_ps())) != 0) {
            Log::Warn("rigid body of \"", obj.name(), "\": velocity is not finite, stopped");
            v = av = _mm_setzero_ps();
        }
        Store3(b->velocity, v);
        Store3(b->angularVelocity, av);
        const __m128 moveLanes = _mm_mul_ps(v, dtLanes);
        const bool moves = (_mm_movemask_ps(_mm_cmpneq_ps(moveLanes, _mm_setzero_ps())) & 7) != 0;
        glm::vec3 move;
        Store3(move, moveLanes);
        const glm::vec3& w = b->angularVelocity;
#else
        glm::vec3 v = b->velocity, w = b->angularVelocity;
        if (b->useGravity) v += fall;
        if (b->drag > 0) v /= 1.0f + b->drag * dt;
        if (b->angularDrag > 0) w /= 1.0f + b->angularDrag * dt;
        if (!Finite(v, w)) {
            Log::Warn("rigid body of \"", obj.name(), "\": velocity is not finite, stopped");
            v = w = glm::vec3(0.0f);
        }
        b->velocity = v;
        b->angularVelocity = w;
        const glm::vec3 move = v * dt;
        const bool moves = move != glm::vec3(0.0f);
#endif
        obj.transform().TranslateAndSpin(moves, move, glm::dot(w, w) > 1e-12f, w, dt);
        step.motion = move;
    }
}

void PhysicsWorld::BuildShapes() {
    // The sweep axis follows how the colliders spread, which changes slowly: measured every 16th step.
    const bool sampleSpread = (steps_++ & 15u) == 0;
    for (uint32_t id : departed_) {
        uint32_t& first = bodySteps_[id].firstSlot;
        for (uint32_t s = first; s != kNoSlot; s = nextOnBody_[s]) MarkDirty(s);
        first = kNoSlot;
    }
    departed_.clear();
    // Only the shapes something changed are worked out again; the others stand as kept. Each one's
    // object lies elsewhere in memory: fetch a few ahead.
    const size_t dirty = dirty_.size();
    for (size_t i = 0; i < dirty; ++i) {
        if (i + 6 < dirty) {
            const uint32_t ahead = dirty_[i + 6];
            if (Collider* c = slots_[ahead]) __builtin_prefetch(c);
            __builtin_prefetch(&cache_[ahead]);
        }
        if (i + 3 < dirty)
            if (Collider* c = slots_[dirty_[i + 3]]) {
                const char* obj = reinterpret_cast<const char*>(&c->gameObject());
                __builtin_prefetch(obj);
                __builtin_prefetch(obj + 64);
                __builtin_prefetch(obj + 128);
            }
        const uint32_t s = dirty_[i];
        if (slots_[s] && (state_[s] & kDirty)) Reshape(s);
    }
    dirty_.clear();
    // A body's colliders but the spheres on their objects' origins (kRidden, most of them coins, whose
    // push and sweep are read from their bodies' records where needed): whether it pushes, and the
    // sphere swept over its last move.
    const BodyStep* const steps = bodySteps_.data();
    uint16_t* const state = state_.data();
    const Bounds* const base = base_.data();
    SweepBox* const boxes = boxOf_.data();
    glm::vec3* const sweeps = sweep_.data();
    for (const BodySlot& bs : bodySlots_) {
        const uint32_t s = bs.slot;
        const BodyStep& body = steps[bs.body];
        uint16_t st = state[s] & static_cast<uint16_t>(~(kSwept | kDynamic));
        if (!body.kinematic) st |= kDynamic;
        if ((st & (kDynamic | kSphere)) == (kDynamic | kSphere) && body.motion != glm::vec3(0.0f)) {
            const glm::vec3 sweep = body.motion;
            const Bounds& now = base[s];
            boxes[s] = {glm::min(now.lo, now.lo - sweep), glm::max(now.hi, now.hi - sweep), s};
            sweeps[s] = sweep;
            st |= kSwept;
        } else {
            boxes[s] = {base[s].lo, base[s].hi, s};
        }
        state[s] = st;
    }
    if (planesChanged_) {
        planesChanged_ = false;
        planes_.clear();
        for (uint32_t s = 0; s < slots_.size(); ++s)
            if (state_[s] & kPlane) planes_.push_back(s);
    }
    if (sampleSpread) {
        centreSum_ = centreSum2_ = glm::vec3(0.0f);
        shaped_ = 0;
        for (uint32_t s = 0; s < slots_.size(); ++s)
            if (state_[s] & kShaped) {
                const SweepBox b = BoxOf(s);
                glm::vec3 centre = 0.5f * (b.lo + b.hi);
                centreSum_ += centre;
                centreSum2_ += centre * centre;
                ++shaped_;
            }
    }
}

void PhysicsWorld::Reshape(uint32_t s) {
    Cached& k = cache_[s];
    Collider* c = slots_[s];
    if (state_[s] & kPlane) planesChanged_ = true;
    state_[s] = 0;
    SetListed(s, 0);
    DropBodySlot(s);
    if (!Usable(c->gameObject())) return;
    WorldShape::Kind kind = WorldShape::Kind::Round;
    glm::vec3 lo, hi;
    const bool sphere = c->shape() == Collider::Shape::Sphere;
    bool finite;
    if (sphere) {
        glm::vec3 centre;
        float radius;
        static_cast<const SphereCollider*>(c)->WorldSphere(centre, radius);
        lo = centre - glm::vec3(radius);
        hi = centre + glm::vec3(radius);
        finite = Finite(lo) && Finite(hi);
        if (finite) {
            k.kind = kind;
            k.size = radius;
            k.p0 = k.p1 = centre;
        }
    } else {
        WorldShape shape = c->WorldGeometry();
        kind = shape.kind;
        lo = shape.lo;
        hi = shape.hi;
        finite = ShapeIsFinite(shape);
        if (finite) {
            k.kind = kind;
            k.size = kind == WorldShape::Kind::Plane ? shape.planeY : shape.radius;
            k.p0 = shape.p0;
            k.p1 = shape.p1;
            if (kind == WorldShape::Kind::Box) boxShapes_[s] = shape;
        }
    }
    if (!finite) {
        if (!c->warnedBadShape_)
            Log::Warn("collider on \"", c->gameObject().name(), "\" has a non-finite position or size; skipped");
        c->warnedBadShape_ = true;
        return;
    }
    const GameObject* obj = &c->gameObject();
    Rigidbody* body = FindBody(*obj);
    const int layer = obj->layer();
    const uint32_t layerBit = Physics::LayerBit(layer);
    k.trigger = c->isTrigger;
    k.layer = layerBit ? static_cast<uint8_t>(layer) : uint8_t{255}; // 255: a layer that meets nothing
    k.obj = obj;
    k.body = body;
    if (kind == WorldShape::Kind::Plane) {
        state_[s] = kPlane;
        planesChanged_ = true;
        return;
    }
    state_[s] = kShaped;
    if (sphere) state_[s] |= kSphere;
    const bool atOrigin = sphere && c->center.get() == glm::vec3(0.0f);
    if (body && !atOrigin && !body->isKinematic) state_[s] |= kDynamic;
    if (atOrigin) {
        state_[s] |= kAtOrigin;
        round_[s] = {k.p0, k.size};
        // Alone on its object, the sphere needs only the object's position: the transform writes it.
        Transform& t = c->transform();
        if (t.watcher() == this && t.watchToken() == s && sameObject_[s] == kNoSlot) {
            t.SetMirrored(true);
            state_[s] |= kMirror;
        }
    }
    base_[s] = {lo, hi};
    boxOf_[s] = {lo, hi, s};
    // The sweep reads only these two small arrays, not the large per-slot record.
    if (layerBit) {
        const bool round = atOrigin && !body;
        SetListed(s, static_cast<uint8_t>((layer + 1) | (k.trigger ? kTriggerBit : 0) | (round ? kRoundBit : 0)));
        joining_.push_back(s);
    }
    if (body) {
        const uint32_t id = body->id_;
        bodyOf_[s] = id;
        nextOnBody_[s] = bodySteps_[id].firstSlot;
        bodySteps_[id].firstSlot = s;
        if (atOrigin) {
            state_[s] |= kRidden;
            bodySlotAt_[s] = kRiderBit;
        } else {
            bodySlotAt_[s] = static_cast<uint32_t>(bodySlots_.size());
            bodySlots_.push_back({s, id});
        }
    }
}

void PhysicsWorld::SortAndSweep() {
    // Sweep along the axis the colliders spread most on, so a long column of enemies is cheap.
    if (shaped_ > 1) {
        const float n = float(shaped_);
        glm::vec3 mean = centreSum_ / n;
        glm::vec3 var = centreSum2_ / n - mean * mean;
        int best = var.x >= var.y ? (var.x >= var.z ? 0 : 2) : (var.y >= var.z ? 1 : 2);
        if (var[best] > 1.5f * var[axis_]) axis_ = best;
    }
    switch (axis_) {
    case 0: SweepAlong<0>(); break;
    case 1: SweepAlong<1>(); break;
    default: SweepAlong<2>(); break;
    }
}

// The axis is a constant here: a vector's element by a variable index is a switch in the maths library.
template <int ax> void PhysicsWorld::SweepAlong() {
    // Newcomers join in slot order, as a walk over every slot would find them, at the end of their
    // layer's order; a slot moved from another layer leaves that one below.
    std::sort(joining_.begin(), joining_.end());
    joining_.erase(std::unique(joining_.begin(), joining_.end()), joining_.end());
    for (uint32_t s : joining_) {
        const uint8_t listed = listedLayer_[s];
        const uint8_t layer = listed & kLayerBits;
        if (!listed || inOrder_[s] == layer) continue;
        inOrder_[s] = layer;
        order_[layer - 1u].push_back({0.0f, s});
        ++joined_[layer - 1u];
        solids_[layer - 1u] += (listed & kTriggerBit) ? 0u : 1u;
        unround_[layer - 1u] += (listed & kRoundBit) ? 0u : 1u;
    }
    joining_.clear();

    uint32_t active = 0;
    for (size_t l = 0; l < 32; ++l)
        if (order_[l].size() > leftOrder_[l]) active |= 1u << l;
    auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    // The per-slot tables through plain pointers: a byte written through one of them would otherwise
    // make every table's address be read again.
    const uint8_t* const listedOf = listedLayer_.data();
    uint8_t* const inOrder = inOrder_.data();
    const uint16_t* const state = state_.data();
    const MirroredPoint* const round = round_.data();
    const SweepBox* const boxes = boxOf_.data();
    const BodyStep* const steps = bodySteps_.data();
    const uint32_t* const bodyOf = bodyOf_.data();
    // A kRidden sphere's bounds reach back over its body's move: kinematic bodies and bodies that did
    // not move have a move of zero, and x - 0 and min(x, x - 0) are x for either zero.
    for (size_t l = 0; l < 32; ++l) {
        std::vector<Entry>& order = order_[l];
        const size_t joined = joined_[l], old = order.size() - joined, left = leftOrder_[l];
        const size_t n = old - left + joined;
        joined_[l] = leftOrder_[l] = 0;
        // Keep each layer's order of the last step: colliders move little between steps, so it is
        // nearly sorted. Those gone, or now on another layer, leave it as it is read.
        const uint8_t mine = static_cast<uint8_t>(l + 1);
        auto gone = [&](uint32_t s) {
            if ((listedOf[s] & kLayerBits) == mine) return false;
            if (inOrder[s] == mine) inOrder[s] = 0;
            return true;
        };
        // A layer swept against no listed layer (coins meet only the ground) needs no order, only
        // its list.
        if (n == 0 || !(Physics::LayerCollisionMask(int(l)) & active)) {
            if (!left) continue;
            size_t w = 0;
            for (size_t i = 0; i < order.size(); ++i)
                if (!gone(order[i].slot)) order[w++] = order[i];
            order.resize(w);
            continue;
        }
        // Each start is read anew and the kept ones are put in place by insertion; the newcomers are
        // sorted apart and merged in: colliders come and go by the dozen per step, and each one appended
        // at the end would otherwise shift through the whole list.
        float widest = 0;
        Entry* const e = order.data();
        size_t w = 0;
        // The start and extent of slot s along the axis, as BoxOf bounds it (made once for a layer of
        // plain rounds, once for the others).
        auto read = [&](uint32_t s, auto roundsOnly) {
            float lo, hi;
            const uint16_t st = roundsOnly ? kAtOrigin : state[s];
            if (st & kAtOrigin) {
                const MirroredPoint& r = round[s];
                lo = r.position[ax] - r.reach;
                hi = r.position[ax] + r.reach;
                if (st & kRidden) {
                    // A body that did not move has a move of zero, which leaves both as they are.
                    const float back = steps[bodyOf[s]].motion[ax];
                    lo = glm::min(lo, lo - back);
                    hi = glm::max(hi, hi - back);
                }
            } else {
                const SweepBox& b = boxes[s];
                lo = b.lo[ax];
                hi = b.hi[ax];
            }
            // Bounds are finite or open outwards, so an extent is never NaN.
            widest = std::max(widest, hi - lo);
            return Entry{lo, s};
        };
        // The kept entries' starts are read in one plain pass, made once with and once without leavers
        // to drop, then put in place below.
        auto keep = [&](auto roundsOnly, auto withLeavers) {
            for (size_t i = 0; i < old; ++i) {
                const uint32_t s = e[i].slot;
                if (withLeavers && gone(s)) continue;
                e[w++] = read(s, roundsOnly);
            }
        };
        using Yes = std::true_type;
        using No = std::false_type;
        if (unround_[l] == 0)
            left ? keep(Yes{}, Yes{}) : keep(Yes{}, No{});
        else
            left ? keep(No{}, Yes{}) : keep(No{}, No{});
        // The newcomers follow the kept ones (w <= old: they are moved down over the gaps).
        const size_t stayed = w;
        for (size_t i = old; i < order.size(); ++i) e[w++] = read(e[i].slot, No{});
        // Insertion over the kept ones: most are where they were. Once the budget is spent, the rest
        // stays as read and the whole order is sorted below.
        size_t shifts = 0;
        const size_t budget = 8 * n + 64;
        bool sorted = true;
        for (size_t k = 1; k < stayed; ++k) {
            if (!(e[k - 1].key > e[k].key)) continue;
            // Its place is found first and the entries it passes move up at once: in a dense crowd an
            // overtaker passes a dozen.
            const Entry v = e[k];
            size_t j = k - 1;
            while (j > 0 && e[j - 1].key > v.key) --j;
            shifts += k - j;
            if (shifts > budget) { // left where it is: the whole order is sorted below
                sorted = false;
                break;
            }
            std::memmove(e + j + 1, e + j, (k - j) * sizeof(Entry));
            e[j] = v;
        }
        order.resize(w);
        widest_[l] = widest;
        if (!sorted) {
            if (w >= 256)
                RadixSort(order);
            else
                std::sort(order.begin(), order.end(), byKey);
        } else if (w > stayed) {
            const auto mid = order.begin() + std::ptrdiff_t(stayed);
            std::stable_sort(mid, order.end(), byKey);
            merged_.resize(w);
            std::merge(order.begin(), mid, mid, order.end(), merged_.begin(), byKey);
            order.swap(merged_);
        }
    }

    // Sweep per pair of layers that collide, so that crowds of one layer that ignore each other
    // (enemies) cost nothing among themselves: work grows with the pairs that can meet.
    constexpr int o1 = (ax + 1) % 3, o2 = (ax + 2) % 3;
    auto overlapsAcross = [&](const SweepBox& a, const SweepBox& b) {
        return !(b.lo[o1] > a.hi[o1] || b.hi[o1] < a.lo[o1] || b.lo[o2] > a.hi[o2] || b.hi[o2] < a.lo[o2]);
    };
    // Two sorted lists: each pair is found once, from whichever box starts first (ties to X).
    auto across = [&](const std::vector<SweepBox>& X, const std::vector<SweepBox>& Y, bool strict) {
        size_t start = 0;
        for (const SweepBox& x : X) {
            while (start < Y.size() && (strict ? Y[start].lo[ax] <= x.lo[ax] : Y[start].lo[ax] < x.lo[ax])) ++start;
            for (size_t j = start; j < Y.size(); ++j) {
                const SweepBox& y = Y[j];
                if (y.lo[ax] > x.hi[ax]) break;
                if (overlapsAcross(x, y)) TestPair(x.slot, y.slot);
            }
        }
    };
    for (uint32_t restA = active; restA;) {
        const size_t la = static_cast<size_t>(__builtin_ctz(restA));
        restA &= restA - 1;
        bool haveA = false;
        const uint32_t partners = Physics::LayerCollisionMask(int(la)) & active & ~((1u << la) - 1u);
        for (uint32_t restB = partners; restB;) {
            const size_t lb = static_cast<size_t>(__builtin_ctz(restB));
            restB &= restB - 1;
            if (la != lb && (!solids_[la] || !solids_[lb])) {
                // Every pair of the two involves a trigger, which pushes nothing: the order in which
                // they are found is free, so the smaller layer is looked up in the larger one.
                if (order_[la].size() <= order_[lb].size())
                    SweepFewAgainstMany<ax>(la, lb, true);
                else
                    SweepFewAgainstMany<ax>(lb, la, false);
                continue;
            }
            if (!haveA) {
                BoundsInOrder(la, boundsA_);
                haveA = true;
            }
            const std::vector<SweepBox>& A = boundsA_;
            if (la == lb) {
                for (size_t i = 0; i < A.size(); ++i) {
                    const SweepBox& a = A[i];
                    for (size_t j = i + 1; j < A.size(); ++j) {
                        const SweepBox& b = A[j];
                        if (b.lo[ax] > a.hi[ax]) break;
                        if (overlapsAcross(a, b)) TestPair(a.slot, b.slot);
                    }
                }
                continue;
            }
            BoundsInOrder(lb, boundsB_);
            across(A, boundsB_, false); // B starting at or after a's start
            across(boundsB_, A, true);  // A starting strictly after b's start
        }
    }
    // The ground against every listed shape of the layers it meets (most of them coins in the air):
    // their lowest points through plain pointers, as BoxOf bounds them.
    for (uint32_t p : planes_) {
        const float y = cache_[p].size;
        for (uint32_t rest = Physics::LayerCollisionMask(cache_[p].layer) & active; rest; rest &= rest - 1) {
            const std::vector<Entry>& list = order_[static_cast<size_t>(__builtin_ctz(rest))];
            const Entry* const e = list.data();
            const size_t n = list.size();
            for (size_t i = 0; i < n; ++i) {
                const uint32_t s = e[i].slot;
                const uint16_t st = state[s];
                float low;
                if (st & kAtOrigin) {
                    low = round[s].position.y - round[s].reach;
                    if (st & kRidden) low = glm::min(low, low - steps[bodyOf[s]].motion.y);
                } else {
                    low = boxes[s].lo.y;
                }
                if (low <= y) TestPair(p, s);
            }
        }
        for (uint32_t q : planes_)
            if (q > p) TestPair(p, q);
    }
}

void PhysicsWorld::BoundsInOrder(size_t layer, std::vector<SweepBox>& out) const {
    out.clear();
    for (const Entry& e : order_[layer]) out.push_back(BoxOf(e.slot));
}

// The few shapes of one layer against the many of another (shots or search spheres against a crowd),
// each looked up by binary search: the pairs and the order of each pair's two sides are those that
// sweeping the two sorted lists against each other finds.
template <int ax> void PhysicsWorld::SweepFewAgainstMany(size_t few, size_t many, bool fewIsFirstLayer) {
    const std::vector<Entry>& crowd = order_[many];
    constexpr int o1 = (ax + 1) % 3, o2 = (ax + 2) % 3;
    // A box of `many` that reaches a start lies within its layer's widest extent before it; a hundredth
    // more (far more than the rounding of the extents and of this subtraction) keeps it found. Each
    // entry before that start is read for nothing: in a dense crowd, hundreds per shape.
    const double reach = 1.01 * double(widest_[many]) + 1e-6;
    // A crowd of thousands does not stay in the caches between steps: its members' points are fetched
    // a few entries ahead, and the pairs found are tested in small batches whose records were fetched
    // as they were found. The tests run in the order the pairs were found.
    const bool fetchAhead = crowd.size() >= kFetchAheadFrom;
    const Entry* const first = crowd.data();
    const Entry* const end = first + crowd.size();
    constexpr size_t kBatch = 16;
    uint32_t batch[2 * kBatch];
    size_t batched = 0;
    auto testBatch = [&] {
        for (size_t k = 0; k < batched; ++k) TestPair(batch[2 * k], batch[2 * k + 1]);
        batched = 0;
    };
    for (const Entry& e : order_[few]) {
        const SweepBox x = BoxOf(e.slot);
        double from = double(x.lo[ax]) - reach;
        if (!(from == from)) from = -std::numeric_limits<double>::infinity();
        const Entry* it = std::lower_bound(first, end, from, [](const Entry& g, double k) { return double(g.key) < k; });
        for (; it != end && it->key <= x.hi[ax]; ++it) {
            if (fetchAhead && it + 8 < end) __builtin_prefetch(&round_[it[8].slot]);
            const SweepBox y = BoxOf(it->slot);
            // The pair is found from the one that starts first; on a tie, from the lower layer's.
            const bool xFirst = fewIsFirstLayer ? x.lo[ax] <= y.lo[ax] : x.lo[ax] < y.lo[ax];
            const SweepBox& a = xFirst ? x : y;
            const SweepBox& b = xFirst ? y : x;
            if (b.lo[ax] > a.hi[ax]) continue;
            if (b.lo[o1] > a.hi[o1] || b.hi[o1] < a.lo[o1] || b.lo[o2] > a.hi[o2] || b.hi[o2] < a.lo[o2]) continue;
            if (!fetchAhead) {
                TestPair(a.slot, b.slot);
                continue;
            }
            __builtin_prefetch(&cache_[y.slot]);
            batch[2 * batched] = a.slot;
            batch[2 * batched + 1] = b.slot;
            if (++batched == kBatch) testBatch();
        }
    }
    testBatch();
}

geometry::Round PhysicsWorld::RoundOf(uint32_t slot) const {
    if (state_[slot] & kAtOrigin) return {round_[slot].position, round_[slot].position, round_[slot].reach};
    const Cached& k = cache_[slot];
    return {k.p0, k.p1, k.size};
}

WorldShape PhysicsWorld::ShapeOf(uint32_t slot) const {
    const Cached& k = cache_[slot];
    if (k.kind == WorldShape::Kind::Box) return boxShapes_[slot];
    WorldShape w;
    w.kind = k.kind;
    if (state_[slot] & kAtOrigin) {
        w.radius = round_[slot].reach;
        w.p0 = w.p1 = round_[slot].position;
    } else if (k.kind == WorldShape::Kind::Plane) {
        w.planeY = k.size;
    } else {
        w.radius = k.size;
        w.p0 = k.p0;
        w.p1 = k.p1;
    }
    return w;
}

void PhysicsWorld::TestPair(uint32_t sa, uint32_t sb) {
    const Cached& ka = cache_[sa];
    const Cached& kb = cache_[sb];
    if (ka.obj == kb.obj || (ka.body && ka.body == kb.body)) return;
    const bool trigger = ka.trigger || kb.trigger;
    const uint16_t sta = state_[sa], stb = state_[sb];
    if (!trigger && !Pushed(sa, sta) && !Pushed(sb, stb)) return;
    // The layers meet: only layers the matrix lets meet are swept together, and it is symmetric.
    Pair p;
    // Swept spheres test the segment they covered this step against triggers; the others their shape as it is.
    using Kind = WorldShape::Kind;
    if (ka.kind != Kind::Box && kb.kind != Kind::Box) {
        // Round shapes and planes (shots, search spheres and enemies; coins on the ground) are tested
        // from the kept records as they are, without building whole shapes.
        geometry::Round a = RoundOf(sa), b = RoundOf(sb);
        if (trigger) {
            if (const glm::vec3* sweep = SweepOf(sa, sta)) a.p0 = a.p1 - *sweep;
            if (const glm::vec3* sweep = SweepOf(sb, stb)) b.p0 = b.p1 - *sweep;
        }
        bool hit;
        if (ka.kind == Kind::Round && kb.kind == Kind::Round) {
            hit = geometry::OverlapRounds(a, b, &p.contact);
        } else if (kb.kind == Kind::Round) {
            hit = geometry::OverlapRoundPlane(b, ka.size, &p.contact);
        } else if (ka.kind == Kind::Round) {
            hit = geometry::OverlapRoundPlane(a, kb.size, &p.contact);
            p.contact.normal = -p.contact.normal;
        } else {
            return; // two planes never meet
        }
        if (!hit) return;
    } else {
        WorldShape a = ShapeOf(sa), b = ShapeOf(sb);
        if (trigger) {
            if (const glm::vec3* sweep = SweepOf(sa, sta)) a.p0 = a.p1 - *sweep;
            if (const glm::vec3* sweep = SweepOf(sb, stb)) b.p0 = b.p1 - *sweep;
        }
        if (!geometry::Overlap(a, b, &p.contact)) return;
    }
    Collider* ca = slots_[sa];
    Collider* cb = slots_[sb];
    uint32_t ida = ka.id, idb = kb.id;
    if (ida > idb) {
        std::swap(ca, cb);
        std::swap(ida, idb);
        std::swap(sa, sb);
        p.contact.normal = -p.contact.normal;
    }
    p.key = PairKey(ida, idb);
    p.a = ca;
    p.b = cb;
    p.slotA = sa;
    p.slotB = sb;
    p.trigger = trigger;
    current_.push_back(p);
}

void PhysicsWorld::Resolve(const Pair& p) {
    const Cached& ka = cache_[p.slotA];
    const Cached& kb = cache_[p.slotB];
    Rigidbody* ba = Pushed(p.slotA, state_[p.slotA]) ? ka.body : nullptr;
    Rigidbody* bb = Pushed(p.slotB, state_[p.slotB]) ? kb.body : nullptr;
    const float ia = ba ? 1.0f / ba->mass() : 0.0f;
    const float ib = bb ? 1.0f / bb->mass() : 0.0f;
    const float sum = ia + ib;
    if (sum <= 0) return;
    const glm::vec3 n = p.contact.normal;

    // Push apart in proportion to the inverse masses.
    if (p.contact.depth > 0) {
        if (ba) ba->transform().Translate(-n * (p.contact.depth * ia / sum));
        if (bb) bb->transform().Translate(n * (p.contact.depth * ib / sum));
    }

    glm::vec3 va = ba ? ba->velocity : glm::vec3(0.0f);
    glm::vec3 vb = bb ? bb->velocity : glm::vec3(0.0f);
    glm::vec3 rel = vb - va;
    float vn = glm::dot(rel, n);
    if (vn >= 0) return; // already separating
    float e = std::clamp(std::max(p.a->bounciness, p.b->bounciness), 0.0f, 1.0f);
    if (-vn < bounceThreshold) e = 0;
    float j = -(1 + e) * vn / sum;
    glm::vec3 impulse = n * j;
    // Friction opposes the sliding, at most mu times the normal impulse.
    glm::vec3 vt = rel - n * vn;
    float vtLen = glm::length(vt);
    float mu = std::max(0.0f, 0.5f * (p.a->friction + p.b->friction));
    if (vtLen > 1e-6f) impulse += -(vt / vtLen) * std::min(vtLen / sum, mu * j);
    if (ba) {
        ba->velocity -= impulse * ia;
        ba->angularVelocity /= 1.0f + mu * 0.2f;
    }
    if (bb) {
        bb->velocity += impulse * ib;
        bb->angularVelocity /= 1.0f + mu * 0.2f;
    }
}

void PhysicsWorld::Diff() {
    // Sorted through small (key, index) entries: a pair is large and moving it is most of a sort's work.
    sortKeys_.clear();
    for (uint32_t k = 0; k < current_.size(); ++k)
        sortKeys_.push_back({current_[k].key, (k << 1) | (current_[k].trigger ? 1u : 0u)});
    std::sort(sortKeys_.begin(), sortKeys_.end());
    sorted_.clear();
    for (const auto& e : sortKeys_) sorted_.push_back(current_[e.second >> 1]);
    current_.swap(sorted_);
    // One pair per key: a trigger and a solid test of the same two colliders cannot both happen.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());
    std::vector<Event>& enters = enters_;
    enters.clear();
    size_t i = 0, j = 0;
    auto ended = [&](const Pair& p) {
        if (p.trigger && p.announced) events_.push_back({EventType::TriggerExit, 0, p});
    };
    auto began = [&](const Pair& p, size_t at) {
        enters.push_back({p.trigger ? EventType::TriggerEnter : EventType::CollisionEnter, uint32_t(at), p});
    };
    while (i < pairs_.size() || j < current_.size()) {
        if (i < pairs_.size() && pairs_[i].dead) { // ended by Unregister since the last step
            ++i;
            continue;
        }
        if (j == current_.size() || (i < pairs_.size() && pairs_[i].key < current_[j].key)) {
            const Pair& p = pairs_[i++];
            Forget(pairsOf_[p.slotA], p.key);
            Forget(pairsOf_[p.slotB], p.key);
            ended(p);
        } else if (i == pairs_.size() || current_[j].key < pairs_[i].key) {
            const Pair& p = current_[j];
            pairsOf_[p.slotA].push_back(p.key);
            pairsOf_[p.slotB].push_back(p.key);
            began(p, j++);
        } else {
            if (pairs_[i].trigger != current_[j].trigger) {
                ended(pairs_[i]);
                began(current_[j], j);
            } else {
                current_[j].announced = pairs_[i].announced;
            }
            ++i;
            ++j;
        }
    }
    events_.insert(events_.end(), enters.begin(), enters.end());
    pairs_.swap(current_);
    deadPairs_ = 0;
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key && !it->dead ? &*it : nullptr;
}

void PhysicsWorld::Deliver(std::vector<Event>& events) {
    // In a large world the colliders the events name, and their objects, have left the caches since
    // they were last read: all are asked for before the first callback (each side's collider, then
    // the lines of its object that Send reads: its body and its components).
    if (events.size() >= 16 && slots_.size() >= kFetchAheadFrom) {
        for (const Event& ev : events) {
            __builtin_prefetch(ev.pair.a);
            __builtin_prefetch(ev.pair.b);
        }
        for (const Event& ev : events)
            for (const Collider* c : {ev.pair.a, ev.pair.b}) {
                const GameObject& obj = c->gameObject();
                __builtin_prefetch(&obj.body_);
                __builtin_prefetch(&obj.components_);
            }
    }
    for (const Event& ev : events) {
        const Pair& p = ev.pair;
        if (ev.type == EventType::TriggerExit) {
            if (p.announced & 1) Send(ev.type, *p.a, *p.b, p.contact, true);
            if (p.announced & 2) Send(ev.type, *p.b, *p.a, p.contact, false);
            continue;
        }
        // An enter whose pair a callback already ended (collider switched off, object deactivated or
        // destroyed) is stale: it is dropped, and so is its exit.
        // Looked up where the step left it (callbacks end pairs in place), or searched for.
        auto find = [&]() -> Pair* {
            if (ev.at >= pairs_.size() || pairs_[ev.at].key != p.key) return FindPair(p.key);
            return pairs_[ev.at].dead ? nullptr : &pairs_[ev.at];
        };
        Pair* live = find();
        if (!live || live->trigger != p.trigger || !Usable(p.a->gameObject()) || !Usable(p.b->gameObject())) continue;
        live->announced |= 1;
        Send(ev.type, *p.a, *p.b, p.contact, true);
        // The first side's callbacks may have ended the pair or removed the second side.
        live = find();
        if (!live || live->trigger != p.trigger || !Usable(p.b->gameObject())) continue;
        live->announced |= 2;
        Send(ev.type, *p.b, *p.a, p.contact, false);
    }
}

void PhysicsWorld::Send(EventType type, Collider& self, Collider& other, const ContactInfo& c, bool selfIsA) {
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* body = FindBody(self.gameObject()); body && &body->gameObject() != targets[0])
        targets[1] = &body->gameObject();
    Collision col;
    if (type == EventType::CollisionEnter) {
        col.other = &other.gameObject();
        col.collider = &other;
        col.point = c.point;
        col.normal = selfIsA ? -c.normal : c.normal; // from the other towards this one
    }
    for (GameObject* obj : targets) {
        if (!obj) continue;
        // Callbacks may add components; the ones added now wait for the next event.
        const size_t n = obj->components().size();
        for (size_t i = 0; i < n && i < obj->components().size() && Usable(*obj); ++i) {
            Behaviour* b = obj->components()[i].get();
            if (!b->enabled()) continue; // its object is usable, as the loop checks before each call
            switch (type) {
            case EventType::TriggerEnter: b->OnTriggerEnter(other); break;
            case EventType::TriggerExit: b->OnTriggerExit(other); break;
            case EventType::CollisionEnter: b->OnCollisionEnter(col); break;
            }
        }
    }
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
    if (a.id_ == 0 || b.id_ == 0) return false;
    const uint64_t key = PairKey(a.id_, b.id_);
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key && !it->dead;
}

// ---- queries ----

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& out,
                           bool hitTriggers) const {
    float len = glm::length(ray.direction);
    if (!(len > 1e-8f) || !std::isfinite(len) || !Finite(ray.origin) || std::isnan(maxDistance)) return false;
    const glm::vec3 dir = ray.direction / len;
    float best = maxDistance;
    bool found = false;
    for (Collider* c : slots_) {
        if (!c || !(Physics::LayerBit(c->gameObject().layer()) & layerMask)) continue;
        if ((c->isTrigger && !hitTriggers) || !Usable(c->gameObject())) continue;
        WorldShape s = c->WorldGeometry();
        if (!ShapeIsFinite(s)) continue;
        float t;
        glm::vec3 normal;
        if (geometry::Raycast(s, ray.origin, dir, best, t, normal) && (!found || t < best)) {
            found = true;
            best = t;
            out.distance = t;
            out.point = ray.origin + dir * t;
            out.normal = normal;
            out.collider = c;
            out.object = &c->gameObject();
        }
    }
    return found;
}

size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                   std::vector<Collider*>& out, bool hitTriggers) const {
    WorldShape probe;
    probe.kind = WorldShape::Kind::Round;
    probe.p0 = probe.p1 = center;
    probe.radius = std::abs(radius);
    probe.ComputeBounds();
    if (!ShapeIsFinite(probe)) return 0;
    size_t before = out.size();
    for (Collider* c : slots_) {
        if (!c || !(Physics::LayerBit(c->gameObject().layer()) & layerMask)) continue;
        if ((c->isTrigger && !hitTriggers) || !Usable(c->gameObject())) continue;
        WorldShape s = c->WorldGeometry();
        if (ShapeIsFinite(s) && geometry::Overlap(probe, s, nullptr)) out.push_back(c);
    }
    return out.size() - before;
}

} // namespace engine
