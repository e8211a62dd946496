// The scene: owns the object tree, runs the frame and the lifecycle callbacks, resumes sequences.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSlabs.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Lists this long no longer stay in the caches from one frame (or physics step) to the next: their
/// walks fetch each entry a few entries ahead, which shorter ones would only pay for.
inline constexpr size_t kFetchAheadFrom = 1024;

/// A part of the engine that runs inside the frame (physics, tweens). Created on first use by
/// Scene::GetSystem<T>() with a Scene& argument; lives as long as the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// Once per physics step, after every FixedUpdate (integration, then buffered contact events).
    virtual void FixedStep(float /*dt*/) {}
    /// Once per frame after the sequences were resumed and before LateUpdate (tweens).
    virtual void Advance(const TimeState& /*t*/) {}
    /// Once per frame after the destroyed objects were freed.
    virtual void EndFrame() {}
    /// The object's handle resolves to nothing from now on: it was marked for destruction, or is
    /// freed without having been marked (a child added to an object already marked).
    virtual void ObjectGone(const GameObject& /*obj*/) {}
};

/// One scene is current at a time (the latest constructed); game code reaches it through Current().
/// Frame order: fixed steps (FixedUpdate, then systems) -> Update -> sequences -> systems' Advance ->
/// LateUpdate -> destroy -> EndFrame. Behaviours run in creation order.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The current scene; throws engine::Error when there is none.
    static Scene& Current() {
        if (!current_) ThrowNoScene();
        return *current_;
    }
    static Scene* CurrentOrNull() { return current_; }

    /// A new empty object (active) under the parent, or a root when parent is nullptr.
    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
    /// Builds an object from a template under the parent; its behaviours awake after the whole tree
    /// exists. A builder that throws leaves nothing behind and the error propagates; so does an Awake
    /// that throws (after the other Awakes ran).
    GameObject& Instantiate(const Template& t, GameObject* parent = nullptr);
    /// Instantiate by registered template path; throws engine::Error naming an unknown path.
    GameObject& Instantiate(const std::string& templatePath, GameObject* parent = nullptr);
    /// Marks the object and its subtree; it is freed at the end of this frame (handles read none at
    /// once). With a delay, it is destroyed at the end of the first frame past that many scaled seconds.
    void Destroy(GameObject* obj, float delaySeconds = 0);

    /// Groups object creation: behaviours added inside awake when the outermost Batch ends.
    class Batch {
    public:
        explicit Batch(Scene& s) : s_(s) { ++s_.batchDepth_; }
        ~Batch() { s_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Scene& s_;
    };

    /// Runs one frame of the given real seconds (cut to TimeState::maximumDeltaTime).
    void Frame(float unscaledDeltaSeconds);
    /// Runs frames of a fixed delta until `seconds` of real time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    /// The root objects in creation order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// The first object with the name, searched depth first from the roots; active ones only unless
    /// asked. nullptr when none.
    GameObject* Find(const std::string& name, bool includeInactive = false) const;
    /// nullptr when the handle is stale or the object is marked for destruction.
    GameObject* Resolve(ObjectHandle h) const {
        // Inline: weak references resolve many times per object per frame.
        if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        if (s.generation != h.generation || s.destroyed || !s.obj) return nullptr;
        return s.obj.get();
    }
    size_t objectCount() const { return liveObjects_; }

    template <class T> T& GetSystem() {
        if (T* t = FindSystem<T>()) return *t;
        systems_.push_back(std::make_unique<T>(*this));
        return static_cast<T&>(*systems_.back());
    }
    template <class T> T* FindSystem() const {
        // Systems are looked up per spawn and per body; a hit is remembered per type (systems live as
        // long as the scene, so a remembered one never dangles).
        const size_t id = SystemTypeId<T>();
        if (id < systemCache_.size() && systemCache_[id]) return static_cast<T*>(systemCache_[id]);
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                if (id >= systemCache_.size()) systemCache_.resize(id + 1, nullptr);
                systemCache_[id] = t;
                return t;
            }
        return nullptr;
    }

    // Used by Behaviour and GameObject.
    /// Gives a component just made by AddComponent its record; `slab` is where its memory came from.
    void OpenRecord(Behaviour& b, uint32_t slab);
    /// The slab a component's memory came from (0: the heap); read before it is destroyed.
    uint32_t SlabOf(const Behaviour& b) const {
        return b.record_ == Behaviour::kNoRecord ? 0 : records_[b.record_].slab;
    }
    void RegisterBehaviour(Behaviour& b);
    void UnregisterBehaviour(Behaviour& b);
    void RefreshEnabled(Behaviour& b);
    SequenceId StartSequence(Behaviour& owner, Sequence seq);
    void StopSequence(SequenceId id);
    void StopSequences(const Behaviour& owner);
    void OnRootChanged(GameObject& obj, bool isRoot);
    void PauseUpdate(Behaviour& b, bool paused);
    /// The per-frame steps a behaviour may have.
    enum class Step : uint8_t { Fixed, Update, Late };
    /// b has no such step (its base version ran): the walk of that step no longer visits it.
    void LeaveStep(Behaviour& b, Step step);
    /// Tells the start pass whether b (not started yet) may start: it has had its OnEnable.
    void MarkStartable(Behaviour& b);
    /// While a template is being built, a block of the slab of the next component's place in it (slab
    /// set); else nullptr and slab 0.
    void* TakeBlock(std::size_t size, std::size_t align, uint32_t& slab);
    void GiveBlock(uint32_t slab, void* block) { slabs_.Give(slab, block); }

private:
    friend void detail::Suspend(std::coroutine_handle<>, WaitCondition);
    [[noreturn]] static void ThrowNoScene();
    static size_t NextSystemTypeId();
    template <class T> static size_t SystemTypeId() {
        static const size_t id = NextSystemTypeId();
        return id;
    }
    /// kSkipPaused: Update paused; in the unstarted list, waiting for its OnEnable. kSkipIdle: not
    /// runnable (not started, disabled, inactive or destroyed). kSkipHole: the behaviour left the list.
    enum : uint8_t { kSkipPaused = 1, kSkipIdle = 2, kSkipHole = 4 };
    /// A behaviour list in creation order with holes; each behaviour knows its place in every list, so
    /// leaving one is a single store. Compacted at the end of a frame once a quarter of it is holes.
    struct BehaviourList {
        /// Why the walk passes an entry (kSkip* bits; 0: it is called), kept up to date by whatever
        /// changes the reason, so the walk reads neither passed behaviours nor their objects. The bytes
        /// run kListPad past the last entry, never 0 there, so the walk reads eight at a time.
        static constexpr size_t kListPad = 8;
        std::vector<Behaviour*> items;
        std::vector<uint8_t> skip = std::vector<uint8_t>(kListPad, kSkipHole);
        size_t holes = 0;
    };
    enum ListId : size_t { kAllList, kFixedList, kUpdateList, kLateList, kUnstartedList, kListCount };
    static constexpr uint32_t kNotListed = ~0u;
    /// What the scene keeps of a behaviour outside it (see Behaviour::record_): freed with the
    /// behaviour, then handed to the next one made.
    struct BehaviourRecord {
        /// Place in each of the behaviour lists (kNotListed when not in it).
        uint32_t listIndex[kListCount] = {kNotListed, kNotListed, kNotListed, kNotListed, kNotListed};
        /// Its timed sequences not yet stopped: most behaviours have none, and then stopping them (on
        /// every deactivation and destruction) need not look through the running sequences.
        uint32_t runningSequences = 0;
        SequenceId lastSequence = 0; ///< the id of the last one started
        uint32_t slab = 0;           ///< the slab it was made in (see ObjectSlabs); 0: the heap
    };
    BehaviourRecord& RecordOf(const Behaviour& b) { return records_[b.record_]; }
    void CloseRecord(Behaviour& b);
    /// Frees an object the way CreateObject made it.
    struct FreeObject {
        void operator()(GameObject* obj) const noexcept;
    };
    struct Slot {
        std::unique_ptr<GameObject, FreeObject> obj;
        uint32_t generation = 1;
        bool destroyed = false; ///< the object's mark, here so that resolving reads only this table
    };
    struct Running {
        SequenceId id = 0;
        const Behaviour* owner = nullptr;
        Sequence::Handle root{};
        std::coroutine_handle<> leaf{};
        WaitCondition cond;
        bool running = false;
        bool stopped = false;
    };

    Running* FindSequence(SequenceId id);
    void EndBatch();
    void RunPendingAwakes();
    void StartPass();
    template <class F> void ForEachLive(ListId id, F&& f);
    void AddTo(ListId id, Behaviour& b);
    /// Sets b's runnable flag and its entries' idle bits in the step lists.
    void SetRunnable(Behaviour& b, bool runnable);
    /// b's flag byte in list id, or null when b is not in that list.
    uint8_t* SkipByte(ListId id, const Behaviour& b) { return SkipByte(id, b, RecordOf(b).listIndex[id]); }
    /// The same, given b's place in that list as its record holds it.
    uint8_t* SkipByte(ListId id, const Behaviour& b, uint32_t at);
    void RemoveFrom(ListId id, Behaviour& b);
    void Compact(ListId id, bool force);
    void ResumeSequences();
    void ResumeOne(size_t index);
    /// Counts a waiting sequence's condition into the next scan's due times.
    void NoteWait(const WaitCondition& c) {
        switch (c.kind) {
        case WaitCondition::Kind::Scaled: nextScaled_ = std::min(nextScaled_, c.until); break;
        case WaitCondition::Kind::Realtime: nextRealtime_ = std::min(nextRealtime_, c.until); break;
        default: pollEveryFrame_ = true; break;
        }
    }
    void Kill(Running& r);
    void DestroyNow(GameObject* obj);
    void FreeTree(GameObject* obj);
    void ProcessDestroys();
    void MarkDestroyed(GameObject* obj);

    TimeState time_;
    double fixedAccumulator_ = 0;
    // Before the slots: the slabs and the behaviours' records outlive every object.
    ObjectSlabs slabs_;
    std::vector<BehaviourRecord> records_;
    std::vector<uint32_t> freeRecords_;
    /// The templates being built, innermost last, with how many objects and components each has made.
    struct Building {
        uint32_t kind; ///< ObjectSlabs::KindOf its name
        uint32_t objects = 0;
        uint32_t components = 0;
    };
    std::vector<Building> building_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t liveObjects_ = 0;
    std::vector<GameObject*> roots_;
    /// Every behaviour; those that may have each step (one whose base step ran leaves that list); those
    /// that have not had Start yet (most behaviours start once, early on).
    BehaviourList lists_[kListCount];
    int batchDepth_ = 0;
    std::vector<Behaviour*> pendingAwake_;
    std::vector<ObjectHandle> destroyQueue_;
    // Reused buffers of the destroy path (taken by swap, so a nested use simply allocates its own).
    std::vector<ObjectHandle> destroyBatch_;
    std::vector<Behaviour*> awakeBatch_;
    std::vector<GameObject*> treeScratch_;
    std::vector<Behaviour*> compScratch_;
    struct Delayed {
        ObjectHandle h;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<Running> sequences_;
    /// Per record of sequences_: what it waits for (kind, or kWaitStopped), so that the scan for due
    /// ones reads 16 bytes of most records rather than the whole record.
    struct Wait {
        double until = 0;
        uint8_t kind = 0;
    };
    static constexpr uint8_t kWaitStopped = 0xFF;
    std::vector<Wait> waits_;
    void SetWait(size_t index, const WaitCondition& c) {
        waits_[index] = {c.until, static_cast<uint8_t>(c.kind)};
    }
    // Most sequences wait for a time: until the earliest of those comes, and with none polled each
    // frame, the frame does not walk them.
    double nextScaled_ = 0, nextRealtime_ = 0; ///< no waiting sequence is due before these
    bool pollEveryFrame_ = false;              ///< one waits for a frame, a predicate or nothing
    size_t deadSequences_ = 0;                 ///< records killed and freed, still in sequences_
    SequenceId nextSequence_ = 1;
    size_t currentSequence_ = kNoSequence; ///< index of the running record
    static constexpr size_t kNoSequence = ~size_t(0);
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    mutable std::vector<SceneSystem*> systemCache_; ///< by SystemTypeId; nullptr where not found yet
    Scene* previous_ = nullptr;
    static Scene* current_;
};

} // namespace engine
