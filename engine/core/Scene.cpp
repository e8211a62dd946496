#include "engine/core/Scene.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>

namespace engine {
namespace {
// The scene whose destructor is freeing everything: its behaviour lists go with it, so leaving them
// one by one (a search through ever more holes) is skipped.
const Scene* g_tearingDown = nullptr;
} // namespace

Scene* Scene::current_ = nullptr;

Scene::Scene() : previous_(current_) {
    current_ = this;
    Time::current_ = &time_;
}

Scene::~Scene() {
    // Sequences first: their frames may hold handles into the tree.
    for (auto& r : sequences_) Kill(r);
    sequences_.clear();
    waits_.clear();
    const Scene* outer = g_tearingDown;
    g_tearingDown = this;
    for (GameObject* r : std::vector<GameObject*>(roots_)) MarkDestroyed(r);
    for (GameObject* r : std::vector<GameObject*>(roots_)) DestroyNow(r);
    // The lists now hold freed behaviours; anything left (created by an OnDestroy) finds them empty.
    for (auto& list : lists_) list = BehaviourList{};
    g_tearingDown = outer;
    systemCache_.clear();
    systems_.clear();
    systemCache_.clear();
    if (current_ == this) {
        current_ = previous_;
        Time::current_ = current_ ? &current_->time_ : nullptr;
    }
}

void Scene::ThrowNoScene() { throw Error("no scene exists"); }

size_t Scene::NextSystemTypeId() {
    static size_t next = 0;
    return next++;
}

GameObject& Scene::CreateObject(const std::string& name, GameObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.destroyed = false;
    const ObjectHandle handle{index, slot.generation};
    if (building_.empty()) {
        slot.obj.reset(new GameObject(*this, name, handle));
    } else {
        // Part of a template's instance: next to the same object of its other instances.
        Building& b = building_.back();
        const uint32_t slab = slabs_.SlabFor(b.kind, b.objects++ * 2, sizeof(GameObject), alignof(GameObject));
        void* block = slabs_.Take(slab);
        GameObject* made;
        try {
            made = ::new (block) GameObject(*this, name, handle);
        } catch (...) {
            slabs_.Give(slab, block);
            freeSlots_.push_back(index);
            throw;
        }
        made->slab_ = slab;
        slot.obj.reset(made);
    }
    GameObject& obj = *slot.obj;
    ++liveObjects_;
    if (parent)
        obj.AttachTo(*parent); // straight under the parent: never listed as a root first
    else
        roots_.push_back(&obj);
    return obj;
}

void* Scene::TakeBlock(std::size_t size, std::size_t align, uint32_t& slab) {
    if (building_.empty()) {
        slab = 0;
        return nullptr;
    }
    Building& b = building_.back();
    slab = slabs_.SlabFor(b.kind, b.components++ * 2 + 1, size, align);
    return slabs_.Take(slab);
}

void Scene::FreeObject::operator()(GameObject* obj) const noexcept {
    const uint32_t slab = obj->slab_;
    if (slab == 0) {
        delete obj;
        return;
    }
    Scene& scene = obj->scene_;
    obj->~GameObject();
    scene.slabs_.Give(slab, obj);
}

GameObject& Scene::Instantiate(const Template& t, GameObject* parent) {
    if (!t) throw Error("template \"" + t.name + "\" has no builder");
    building_.push_back({slabs_.KindOf(t.name)});
    ++batchDepth_;
    GameObject* root = nullptr;
    try {
        root = &CreateObject(t.name, parent);
        t.build(*root);
        building_.pop_back();
    } catch (...) {
        building_.pop_back();
        --batchDepth_;
        if (root) {
            MarkDestroyed(root);
            DestroyNow(root);
        }
        if (batchDepth_ == 0) RunPendingAwakes();
        throw;
    }
    if (--batchDepth_ == 0) RunPendingAwakes(); // an Awake that throws reaches the caller
    return *root;
}

GameObject& Scene::Instantiate(const std::string& path, GameObject* parent) {
    return Instantiate(Resources::LoadTemplate(path), parent);
}

void Scene::EndBatch() {
    if (--batchDepth_ > 0) return;
    // Runs from ~Batch, which must not throw: a failing Awake is logged instead.
    try {
        RunPendingAwakes();
    } catch (const std::exception& e) {
        Log::Error("Awake failed: ", e.what());
    }
}

void Scene::RunPendingAwakes() {
    std::exception_ptr first;
    // Both buffers keep their room across batches (a nested call finds none and makes its own).
    std::vector<Behaviour*> batch;
    batch.swap(awakeBatch_);
    while (!pendingAwake_.empty()) {
        batch.clear();
        batch.swap(pendingAwake_);
        for (Behaviour* b : batch) {
            if (!b || !b->owner_ || b->owner_->isDestroyed() || b->awoken_) continue;
            b->awoken_ = true;
            try {
                b->Awake();
                RefreshEnabled(*b);
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
    }
    batch.clear();
    awakeBatch_.swap(batch);
    if (first) std::rethrow_exception(first);
}

void Scene::OpenRecord(Behaviour& b, uint32_t slab) {
    uint32_t at;
    if (!freeRecords_.empty()) {
        at = freeRecords_.back();
        freeRecords_.pop_back();
        records_[at] = BehaviourRecord{};
    } else {
        at = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    records_[at].slab = slab;
    b.record_ = at;
}

void Scene::CloseRecord(Behaviour& b) {
    if (b.record_ == Behaviour::kNoRecord) return;
    freeRecords_.push_back(b.record_);
    b.record_ = Behaviour::kNoRecord;
}

void Scene::RegisterBehaviour(Behaviour& b) {
    for (size_t id = 0; id < kListCount; ++id) AddTo(static_cast<ListId>(id), b);
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(&b);
        return;
    }
    b.awoken_ = true;
    b.Awake();
    RefreshEnabled(b);
}

void Scene::AddTo(ListId id, Behaviour& b) {
    BehaviourList& l = lists_[id];
    const size_t at = l.items.size();
    RecordOf(b).listIndex[id] = static_cast<uint32_t>(at);
    l.items.push_back(&b);
    // The start pass passes a behaviour without reading it until its OnEnable ran: interfaces hold
    // hundreds of behaviours on hidden panels that would be read twice a frame otherwise.
    uint8_t skip = 0;
    if (id == kUnstartedList) skip = b.enabledCalled_ ? 0 : kSkipPaused;
    else if (id != kAllList && !b.runnable_) skip = kSkipIdle;
    l.skip[at] = skip; // the first byte of the padding becomes the entry's
    l.skip.push_back(kSkipHole);
}

uint8_t* Scene::SkipByte(ListId id, const Behaviour& b, uint32_t at) {
    BehaviourList& l = lists_[id];
    if (at >= l.items.size() || l.items[at] != &b) return nullptr; // kNotListed is past every list
    return &l.skip[at];
}

void Scene::SetRunnable(Behaviour& b, bool runnable) {
    if (b.runnable_ == runnable) return;
    b.runnable_ = runnable;
    // The places are read before the first flag is written (a byte store may alias the record).
    const BehaviourRecord& rec = RecordOf(b);
    const uint32_t at[] = {rec.listIndex[kFixedList], rec.listIndex[kUpdateList], rec.listIndex[kLateList]};
    const ListId ids[] = {kFixedList, kUpdateList, kLateList};
    for (size_t k = 0; k < 3; ++k) {
        uint8_t* skip = SkipByte(ids[k], b, at[k]);
        if (!skip) continue;
        if (runnable) *skip &= static_cast<uint8_t>(~kSkipIdle);
        else *skip |= kSkipIdle;
    }
}

void Scene::MarkStartable(Behaviour& b) {
    if (uint8_t* skip = SkipByte(kUnstartedList, b)) *skip = b.enabledCalled_ ? 0 : kSkipPaused;
}

void Scene::PauseUpdate(Behaviour& b, bool paused) {
    uint8_t* skip = SkipByte(kUpdateList, b);
    if (!skip) return;
    if (paused) *skip |= kSkipPaused;
    else *skip &= static_cast<uint8_t>(~kSkipPaused);
}

void Scene::RemoveFrom(ListId id, Behaviour& b) {
    uint32_t& at = RecordOf(b).listIndex[id];
    if (at == kNotListed) return;
    BehaviourList& l = lists_[id];
    // The scene's destructor empties the lists before the last objects go.
    if (at < l.items.size() && l.items[at] == &b) {
        l.items[at] = nullptr;
        l.skip[at] = kSkipHole;
        ++l.holes;
    }
    at = kNotListed;
}

void Scene::Compact(ListId id, bool force) {
    BehaviourList& l = lists_[id];
    // Walks skip holes, so a list is only squeezed once they are a quarter of it (amortised per removal).
    if (l.holes == 0 || (!force && l.holes * 4 < l.items.size())) return;
    size_t j = 0;
    for (size_t i = 0; i < l.items.size(); ++i) {
        Behaviour* b = l.items[i];
        if (!b) continue;
        RecordOf(*b).listIndex[id] = static_cast<uint32_t>(j);
        l.skip[j] = l.skip[i];
        l.items[j++] = b;
    }
    l.items.resize(j);
    l.skip.resize(j);
    l.skip.resize(j + BehaviourList::kListPad, kSkipHole);
    l.holes = 0;
}

void Scene::UnregisterBehaviour(Behaviour& b) {
    if (g_tearingDown == this) {
        // Nothing walks the lists any more; only a pending Awake must not run on a freed behaviour.
        std::erase(pendingAwake_, &b);
        return;
    }
    for (size_t id = 0; id < kListCount; ++id) RemoveFrom(static_cast<ListId>(id), b);
    if (!pendingAwake_.empty()) {
        auto p = std::find(pendingAwake_.begin(), pendingAwake_.end(), &b);
        if (p != pendingAwake_.end()) pendingAwake_.erase(p);
    }
    CloseRecord(b);
}

void Scene::RefreshEnabled(Behaviour& b) {
    if (!b.awoken_) return;
    bool want = b.enabled_ && b.owner_->activeInHierarchy() && !b.owner_->isDestroyed();
    if (want && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        SetRunnable(b, b.started_);
        if (!b.started_) MarkStartable(b);
        b.OnEnable();
    } else if (!want && b.enabledCalled_) {
        b.enabledCalled_ = false;
        SetRunnable(b, false);
        if (!b.started_) MarkStartable(b);
        b.OnDisable();
    }
}

void Scene::OnRootChanged(GameObject& obj, bool isRoot) {
    if (isRoot) {
        roots_.push_back(&obj);
    } else {
        // From the back: the roots that leave are mostly the short-lived ones made last.
        auto it = std::find(roots_.rbegin(), roots_.rend(), &obj);
        if (it != roots_.rend()) roots_.erase(std::next(it).base());
    }
}

GameObject* Scene::Find(const std::string& name, bool includeInactive) const {
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
        if (o->name() == name) return o;
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

void Scene::MarkDestroyed(GameObject* obj) {
    if (obj->destroyed_) return;
    obj->destroyed_ = true;
    obj->transform_.Touched();
    obj->StructureChanged();
    slots_[obj->handle_.index].destroyed = true;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectGone(*obj);
    for (auto& c : obj->components_) SetRunnable(*c, false);
    for (GameObject* c : obj->children_)
        if (c) MarkDestroyed(c);
}

void Scene::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyed_) return;
    if (delay > 0) {
        delayed_.push_back({obj->handle(), time_.time + delay});
        return;
    }
    destroyQueue_.push_back(obj->handle());
    MarkDestroyed(obj);
}

void Scene::FreeTree(GameObject* obj) {
    // The object goes away: its child list is taken rather than copied.
    std::vector<GameObject*> kids = std::move(obj->children_);
    obj->children_.clear();
    obj->childHoles_ = 0;
    for (GameObject* c : kids)
        if (c) FreeTree(c);
    if (!obj->destroyed_)
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectGone(*obj);
    Slot& slot = slots_[obj->handle_.index];
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(obj->handle_.index);
    --liveObjects_;
    std::unique_ptr<GameObject, FreeObject> dead = std::move(slot.obj);
    dead.reset(); // component destructors unregister themselves
}

void Scene::DestroyNow(GameObject* obj) {
    // Callbacks first, for the whole subtree, while every object still exists.
    std::vector<GameObject*> order;
    order.swap(treeScratch_);
    order.push_back(obj);
    for (size_t i = 0; i < order.size(); ++i)
        for (GameObject* c : order[i]->children_)
            if (c) order.push_back(c);
    // Callbacks may add components or children: walk snapshots.
    std::vector<Behaviour*> comps;
    comps.swap(compScratch_);
    for (GameObject* o : order)
        for (auto& c : o->components_) comps.push_back(c.get());
    order.clear();
    treeScratch_.swap(order);
    for (Behaviour* c : comps) {
        StopSequences(*c);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            SetRunnable(*c, false);
            c->OnDisable();
        }
    }
    for (Behaviour* c : comps)
        if (c->awoken_) c->OnDestroy();
    comps.clear();
    compScratch_.swap(comps);
    if (obj->parent_) {
        obj->parent_->RemoveChild(obj);
        obj->LinkParent(nullptr);
    } else {
        OnRootChanged(*obj, false);
    }
    FreeTree(obj);
}

void Scene::ProcessDestroys() {
    // One pass: effects destroyed with a delay come and go by the hundred.
    if (!delayed_.empty()) {
        std::vector<ObjectHandle> due;
        std::erase_if(delayed_, [&](const Delayed& d) {
            if (time_.time < d.at) return false;
            due.push_back(d.h);
            return true;
        });
        for (ObjectHandle h : due)
            if (GameObject* o = Resolve(h)) Destroy(o);
    }
    // OnDestroy may destroy more objects; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectHandle> q;
        q.swap(destroyBatch_);
        q.swap(destroyQueue_); // the queue keeps the batch's old buffer
        for (ObjectHandle h : q) {
            if (h.index >= slots_.size()) continue;
            Slot& s = slots_[h.index];
            if (s.generation != h.generation || !s.obj) continue;
            DestroyNow(s.obj.get());
        }
        q.clear();
        destroyBatch_.swap(q);
    }
}

namespace {
/// The first index from i on whose flag byte is 0, or one of the padding's (past n) when none is.
/// Eight bytes at a time: passed entries cost a few instructions per eight, not a few each.
size_t NextZeroFlag(const uint8_t* flags, size_t i, size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; i < n; i += 8) {
            uint64_t w;
            std::memcpy(&w, flags + i, sizeof w);
            // The lowest byte marked here is the first zero one (a borrow only marks bytes above it).
            const uint64_t zero = (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull;
            if (zero) return i + static_cast<size_t>(std::countr_zero(zero) >> 3);
        }
        return n;
    } else {
        while (i < n && flags[i]) ++i;
        return i;
    }
}

/// The walk of ForEachLive, built with and without fetching ahead, so that short walks pay nothing.
template <bool kFetchAhead, class F>
void WalkLive(const std::vector<Behaviour*>& list, const std::vector<uint8_t>& skip, size_t n, F& f) {
    for (size_t i = 0;; ++i) {
        // Called ones mostly come in runs: the next byte first, the eight-at-a-time search past it.
        const uint8_t* flags = skip.data();
        if (flags[i] != 0) i = NextZeroFlag(flags, i + 1, n);
        if (i >= n) break;
        Behaviour* const* items = list.data(); // again after every call: the list may have grown
        if constexpr (kFetchAhead) {
            if (i + 16 < n) __builtin_prefetch(items[i + 16]);
            if (i + 8 < n)
                if (const Behaviour* ahead = items[i + 8]) {
                    const char* obj = reinterpret_cast<const char*>(&ahead->gameObject());
                    __builtin_prefetch(obj);
                    __builtin_prefetch(obj + 64);
                }
        }
        f(*items[i]);
    }
}
} // namespace

template <class F> void Scene::ForEachLive(ListId id, F&& f) {
    BehaviourList& l = lists_[id];
    // Those added meanwhile (past n) wait for the next walk. The flags are read again after every
    // call, which may pause, disable, destroy or enable any other entry (or grow the list). A base
    // version of the step takes its behaviour out of the list itself (LeaveStep), so the walk reads
    // nothing of a behaviour but what its call reads. Past a thousand entries the behaviours and
    // their objects no longer stay in the caches from one frame to the next: each is fetched a few
    // calls ahead (its header, then its transform).
    const size_t n = l.items.size();
    if (n >= kFetchAheadFrom) WalkLive<true>(l.items, l.skip, n, f);
    else WalkLive<false>(l.items, l.skip, n, f);
}

void Scene::LeaveStep(Behaviour& b, Step step) {
    switch (step) {
    case Step::Fixed: RemoveFrom(kFixedList, b); break;
    case Step::Update: RemoveFrom(kUpdateList, b); break;
    case Step::Late: RemoveFrom(kLateList, b); break;
    }
}

void Scene::StartPass() {
    std::vector<Behaviour*>& unstarted = lists_[kUnstartedList].items;
    if (unstarted.empty()) return;
    // Those registered by a Start wait for the next pass, as they would in the full list.
    // Most entries wait for their OnEnable (hidden panels): the walk jumps from one that does not
    // to the next through the byte array.
    const std::vector<uint8_t>& waiting = lists_[kUnstartedList].skip;
    const size_t n = unstarted.size();
    for (size_t i = 0; i < n; ++i) {
        const void* next = std::memchr(waiting.data() + i, 0, n - i);
        if (!next) break;
        i = static_cast<size_t>(static_cast<const uint8_t*>(next) - waiting.data());
        Behaviour* b = unstarted[i];
        if (!b || b->started_ || !b->enabledCalled_ || b->owner_->destroyed_) continue;
        b->started_ = true;
        SetRunnable(*b, true); // enabled and not destroyed, as just checked
        RemoveFrom(kUnstartedList, *b);
        b->Start();
    }
    Compact(kUnstartedList, false);
}

void Scene::Frame(float unscaled) {
    if (unscaled < 0) unscaled = 0;
    float real = std::min(unscaled, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += real;
    ++time_.frameCount;

    StartPass();
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        time_.inFixedStep = true;
        ForEachLive(kFixedList, [](Behaviour& b) { b.FixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
        time_.fixedTime += step;
        time_.inFixedStep = false;
    }
    StartPass();
    ForEachLive(kUpdateList, [](Behaviour& b) { b.Update(); });
    ResumeSequences();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Advance(time_);
    ForEachLive(kLateList, [](Behaviour& b) { b.LateUpdate(); });
    ProcessDestroys();
    for (size_t id = 0; id < kListCount; ++id) Compact(static_cast<ListId>(id), false);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

void Scene::RunFor(float seconds, float dt) {
    double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end) Frame(dt);
}

void Scene::SendApplicationPause(bool paused) {
    const std::vector<Behaviour*>& all = lists_[kAllList].items;
    for (size_t i = 0; i < all.size(); ++i)
        if (Behaviour* b = all[i]; b && b->awoken_ && !b->owner_->destroyed_) b->OnApplicationPause(paused);
}

void Scene::SendApplicationQuit() {
    const std::vector<Behaviour*>& all = lists_[kAllList].items;
    for (size_t i = 0; i < all.size(); ++i)
        if (Behaviour* b = all[i]; b && b->awoken_ && !b->owner_->destroyed_) b->OnApplicationQuit();
}

// ---- timed sequences ----

SequenceId Scene::StartSequence(Behaviour& owner, Sequence seq) {
    if (!owner.owner_->activeInHierarchy() || owner.owner_->isDestroyed()) {
        Log::Warn("timed sequence not started: \"", owner.owner_->name(), "\" is inactive");
        return 0;
    }
    Running r;
    r.id = nextSequence_++;
    r.owner = &owner;
    r.root = seq.Release();
    if (!r.root) return 0;
    r.leaf = r.root;
    BehaviourRecord& rec = RecordOf(owner);
    ++rec.runningSequences;
    owner.sequenced_ = true;
    rec.lastSequence = r.id;
    sequences_.push_back(std::move(r));
    waits_.emplace_back();
    SequenceId id = sequences_.back().id;
    ResumeOne(sequences_.size() - 1);
    return id;
}

void Scene::ResumeOne(size_t index) {
    size_t saved = currentSequence_;
    {
        Running& r = sequences_[index];
        r.running = true;
        r.cond = {};
        SetWait(index, r.cond);
        currentSequence_ = index;
    }
    auto leaf = sequences_[index].leaf;
    leaf.resume();
    // The vector may have grown while the sequence ran; find the record again by position.
    Running& r = sequences_[index];
    currentSequence_ = saved;
    r.running = false;
    if (r.stopped || !r.root || r.root.done())
        Kill(r);
    else if (r.cond.kind == WaitCondition::Kind::None)
        pollEveryFrame_ = true; // suspended by an awaiter of its own: resumed every frame
}

void Scene::Kill(Running& r) {
    if (!r.stopped) {
        r.stopped = true;
        if (--RecordOf(*r.owner).runningSequences == 0) r.owner->sequenced_ = false;
        waits_[static_cast<size_t>(&r - sequences_.data())].kind = kWaitStopped;
    }
    if (r.running) return; // destroyed when its resume returns
    if (r.root) {
        auto h = r.root;
        r.root = {};
        r.leaf = {};
        ++deadSequences_;
        h.destroy();
    }
}

Scene::Running* Scene::FindSequence(SequenceId id) {
    // Records are appended with rising ids and leave in order, so the list stays sorted by id.
    auto it = std::lower_bound(sequences_.begin(), sequences_.end(), id,
                               [](const Running& r, SequenceId v) { return r.id < v; });
    return it != sequences_.end() && it->id == id ? &*it : nullptr;
}

void Scene::StopSequence(SequenceId id) {
    if (Running* r = FindSequence(id); r && !r->stopped) Kill(*r);
}

void Scene::StopSequences(const Behaviour& owner) {
    if (!owner.sequenced_) return;
    const BehaviourRecord& rec = RecordOf(owner);
    // Mostly the one running sequence is the last one started: no walk through all of them.
    if (rec.runningSequences == 1)
        if (Running* r = FindSequence(rec.lastSequence); r && r->owner == &owner && !r->stopped) {
            Kill(*r);
            return;
        }
    for (auto& r : sequences_)
        if (r.owner == &owner && !r.stopped) Kill(r);
}

void Scene::ResumeSequences() {
    const bool due = pollEveryFrame_ || time_.time + 1e-9 >= nextScaled_ || time_.unscaledTime + 1e-9 >= nextRealtime_;
    if (due) {
        // The due times are gathered anew: from those that go on waiting, and (through Suspend) from
        // those resumed now and those started meanwhile.
        nextScaled_ = nextRealtime_ = std::numeric_limits<double>::infinity();
        pollEveryFrame_ = false;
        const size_t n = sequences_.size();
        for (size_t i = 0; i < n; ++i) {
            // Timed waits are decided from the kept wait alone; the record is read once it is due.
            const Wait w = waits_[i];
            if (w.kind == kWaitStopped) continue;
            bool ready = false;
            switch (static_cast<WaitCondition::Kind>(w.kind)) {
            case WaitCondition::Kind::None: ready = true; break;
            case WaitCondition::Kind::Scaled:
                ready = time_.time + 1e-9 >= w.until;
                if (!ready) nextScaled_ = std::min(nextScaled_, w.until);
                break;
            case WaitCondition::Kind::Realtime:
                ready = time_.unscaledTime + 1e-9 >= w.until;
                if (!ready) nextRealtime_ = std::min(nextRealtime_, w.until);
                break;
            case WaitCondition::Kind::Frame:
                ready = time_.frameCount > sequences_[i].cond.frame;
                if (!ready) pollEveryFrame_ = true;
                break;
            case WaitCondition::Kind::Until: {
                const WaitCondition& c = sequences_[i].cond;
                ready = !c.predicate || c.predicate();
                if (!ready) pollEveryFrame_ = true;
                break;
            }
            }
            if (ready && !sequences_[i].stopped) ResumeOne(i);
        }
    }
    // Finished records leave once they are a quarter of the list (each removal shifts the rest).
    if (deadSequences_ == 0 || deadSequences_ * 4 < sequences_.size()) return;
    size_t j = 0;
    for (size_t i = 0; i < sequences_.size(); ++i) {
        const Running& r = sequences_[i];
        if (r.stopped && !r.running && !r.root) continue;
        if (j != i) {
            sequences_[j] = std::move(sequences_[i]);
            waits_[j] = waits_[i];
        }
        ++j;
    }
    sequences_.erase(sequences_.begin() + static_cast<std::ptrdiff_t>(j), sequences_.end());
    waits_.resize(j);
    deadSequences_ = 0;
}

} // namespace engine
