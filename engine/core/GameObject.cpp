/*
 * Keeps an object's place in the tree, its cached active state and its component list in step as
 * they change. Each component is bound to the scene and its owner in Attach and later freed to the
 * slab or heap it came from. Changes of parent or of the active flag both end in
 * RefreshActiveInHierarchy, which carries the result down the subtree. The raw child list may hold
 * null holes, so code that needs true positions compacts it first.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <iterator>

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, ObjectHandle handle)
    : handle_(handle), scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // In order, each freed the way it was made; the list keeps every later one while one goes.
    for (auto& c : components_) {
        // Taken out of the unique_ptr first, since its default deleter would call delete on memory
        // that may belong to a slab.
        Behaviour* b = c.release();
        if (b) DeleteComponent(b);
    }
}

void* GameObject::TakeComponentBlock(std::size_t size, std::size_t align, uint32_t& slab) {
    return scene_.TakeBlock(size, align, slab);
}

void GameObject::GiveComponentBlock(uint32_t slab, void* block) { scene_.GiveBlock(slab, block); }

void GameObject::DeleteComponent(Behaviour* c) { FreeComponent(c, scene_.SlabOf(*c)); }

void GameObject::FreeComponent(Behaviour* c, uint32_t slab) {
    if (slab == 0) {
        delete c;
        return;
    }
    // Slab memory was filled by placement new, so the destructor is called by hand and the block
    // handed back. The Behaviour pointer doubles as the block's address, so that base must lie at
    // the component's start.
    c->~Behaviour();
    scene_.GiveBlock(slab, c);
}

void GameObject::Attach(Behaviour* c, uint32_t slab) {
    try {
        scene_.OpenRecord(*c, slab);
    } catch (...) {
        FreeComponent(c, slab); // not owned yet: its destructor has nothing to leave
        throw;
    }
    c->owner_ = this;
    try {
        if (components_.empty()) components_.reserve(4); // most objects get a few: one allocation, not three
        components_.emplace_back(c);
    } catch (...) {
        // A failed list growth leaves the component unowned, so it is freed here before the
        // exception goes on.
        DeleteComponent(c);
        throw;
    }
    // Registration comes last because it can run Awake, which may already use the owner and look
    // the component up in its list.
    StructureChanged();
    scene_.RegisterBehaviour(*c);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Counted even when an inactive ancestor keeps the hierarchy state as it was.
    StructureChanged();
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Reads the parent's cached flag, so a parent must be updated before its children. An
    // unchanged result ends the descent: a child switched off itself stays off when its parent
    // turns on, and its subtree is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    transform_.Touched();
    // Parents are told before children on activation, children before parents on deactivation.
    // Callbacks may add components: walk a snapshot (components are never removed one by one). Objects
    // have a handful of components, so the snapshot lives on the stack unless there are many.
    const size_t n = components_.size();
    Behaviour* small[8];
    std::vector<Behaviour*> large;
    Behaviour** comps = small;
    if (n > std::size(small)) {
        large.resize(n);
        comps = large.data();
    }
    for (size_t i = 0; i < n; ++i) comps[i] = components_[i].get();
    if (now) {
        for (size_t i = 0; i < n; ++i) scene_.RefreshEnabled(*comps[i]);
        // The list is asked for again on each pass, because callbacks may add or detach children
        // while the loop runs.
        for (size_t i = 0; i < children().size(); ++i)
            if (GameObject* c = children_[i]) c->RefreshActiveInHierarchy();
    } else {
        for (size_t i = 0; i < children().size(); ++i)
            if (GameObject* c = children_[i]) c->RefreshActiveInHierarchy();
        for (size_t i = 0; i < n; ++i) {
            scene_.StopSequences(*comps[i]);
            scene_.RefreshEnabled(*comps[i]);
        }
    }
}

void GameObject::SetParent(GameObject* p) {
    if (p == parent_) return;
    // IsAncestorOf counts the object itself, so parenting to itself is refused too. Either case
    // would close the parent chain into a loop that upward walks never leave.
    if (p && IsAncestorOf(*p)) {
        Log::Error("cannot parent \"", name_, "\" under its own descendant \"", p->name_, "\"");
        return;
    }
    // The old list is left before the new one is joined: AddChild overwrites the indexInParent_
    // that RemoveChild starts from.
    if (parent_)
        parent_->RemoveChild(this);
    else
        scene_.OnRootChanged(*this, false);
    LinkParent(p);
    if (p)
        p->AddChild(this);
    else
        scene_.OnRootChanged(*this, true);
    transform_.Moved();
    RefreshActiveInHierarchy();
}

void GameObject::AttachTo(GameObject& p) {
    LinkParent(&p);
    p.AddChild(this);
    transform_.Moved();
    RefreshActiveInHierarchy();
}

int GameObject::GetSiblingIndex() const {
    const auto& sib = parent_ ? parent_->children() : scene_.roots();
    auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? 0 : static_cast<int>(it - sib.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return; // roots keep creation order
    parent_->CompactChildren();
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the erase, so the index counts the other siblings only. With four children,
    // index 9 becomes 3, the end of the remaining three.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    parent_->StructureChanged();
    parent_->CompactChildren(); // renumbers
}

void GameObject::AddChild(GameObject* c) {
    StructureChanged();
    c->indexInParent_ = static_cast<uint32_t>(children_.size());
    children_.push_back(c);
}

void GameObject::RemoveChild(GameObject* c) {
    size_t i = c->indexInParent_;
    // The stored index is only a hint, checked against the list; a mismatch falls back to a
    // search.
    if (i >= children_.size() || children_[i] != c) {
        auto it = std::find(children_.begin(), children_.end(), c);
        if (it == children_.end()) return;
        i = static_cast<size_t>(it - children_.begin());
    }
    children_[i] = nullptr;
    StructureChanged();
    ++childHoles_;
    // Holes at the end are dropped at once, so a non-empty list ends in a real child.
    while (!children_.empty() && !children_.back()) {
        children_.pop_back();
        --childHoles_;
    }
    // Of five entries, two holes stay (4 > 5 fails), while a third triggers the squeeze (6 > 5).
    if (childHoles_ * 2 > children_.size()) CompactChildren();
}

void GameObject::CompactChildren() const {
    size_t n = 0;
    // Squeezes in place: n never passes the reading position, so no unread child is overwritten.
    for (GameObject* c : children_)
        if (c) {
            c->indexInParent_ = static_cast<uint32_t>(n);
            children_[n++] = c;
        }
    children_.resize(n);
    childHoles_ = 0;
}

GameObject* GameObject::FindChild(const std::string& path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::GetChild(int index) const {
    const auto& kids = children();
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return kids[static_cast<size_t>(index)];
}

bool GameObject::IsAncestorOf(const GameObject& other) const {
    for (const GameObject* o = &other; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

GameObject* Resolve(ObjectHandle h) {
    // Without a current scene every handle reads as none.
    Scene* s = Scene::CurrentOrNull();
    return s ? s->Resolve(h) : nullptr;
}

} // namespace engine
