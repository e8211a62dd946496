#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {
namespace {
// Frame deltas are floats; a 1 s tween run in 60 steps of 1/60 s must end on the 60th step.
constexpr double kEndSlack = 1e-6;
} // namespace

TweenHandle TweenSystem::Add(std::shared_ptr<detail::TweenNode> node) {
    TweenHandle h{std::weak_ptr<detail::TweenNode>(node)};
    if (node->IsSequence()) {
        sequences_.push_back(node.get());
    } else if (node->hasTarget) {
        Link(*node);
        node->targetObj = scene_.Resolve(node->target);
    }
    nodes_.push_back(std::move(node));
    return h;
}

void TweenSystem::Link(detail::TweenNode& node) {
    const size_t slot = node.target.index;
    if (slot >= byTarget_.size()) byTarget_.resize(std::max<size_t>(slot + 1, byTarget_.size() * 2));
    TargetList& list = byTarget_[slot];
    node.prevOfTarget = list.tail;
    node.nextOfTarget = nullptr;
    if (list.tail) list.tail->nextOfTarget = &node;
    else list.head = &node;
    list.tail = &node;
    node.listedSlot = node.target.index;
    node.listed = true;
}

void TweenSystem::Unlink(detail::TweenNode& node) {
    if (!node.listed) return;
    TargetList& list = byTarget_[node.listedSlot];
    if (node.prevOfTarget) node.prevOfTarget->nextOfTarget = node.nextOfTarget;
    else list.head = node.nextOfTarget;
    if (node.nextOfTarget) node.nextOfTarget->prevOfTarget = node.prevOfTarget;
    else list.tail = node.prevOfTarget;
    node.prevOfTarget = node.nextOfTarget = nullptr;
    node.listed = false;
}

void TweenSystem::ObjectGone(const GameObject& obj) {
    // Its tweens resolve the handle again at their next step, and end there as before.
    const ObjectHandle h = obj.handle();
    if (h.index >= byTarget_.size()) return;
    for (detail::TweenNode* node = byTarget_[h.index].head; node; node = node->nextOfTarget)
        if (node->target == h) node->targetObj = nullptr;
}

void TweenSystem::Complete(detail::TweenNode& n) {
    if (!n.Alive()) return;
    if (n.loops() >= 0 && n.TargetAlive()) n.Goto(n.FullDuration(), true);
    if (n.killed() || !n.TargetAlive()) {
        n.MarkKilled();
        return;
    }
    n.SetCompleted(true);
    if (n.onComplete) {
        // A node completes here once (a sequence runs its parts' callbacks itself), so the callback is
        // taken rather than copied; it may set the node a new one or drop the node.
        std::function<void()> callback = std::move(n.onComplete);
        n.onComplete = nullptr;
        callback();
    }
}

void TweenSystem::Advance(const TimeState& t) {
    // Nodes added by callbacks land past n and wait for the next frame. Nothing leaves the list before
    // the loop ends, so the nodes stay alive without a counted reference each. Finished nodes are
    // swapped behind the kept ones as we go (never emptied), so a callback that walks the list still
    // finds every node, and the live ones keep their order.
    const size_t n = nodes_.size();
    size_t kept = 0;
    const double scaledDt = t.deltaTime, realDt = t.unscaledDeltaTime;
    // Past kFetchAheadFrom nodes each node and its target's transform are fetched a few nodes ahead.
    const bool fetchAhead = n >= kFetchAheadFrom;
    for (size_t i = 0; i < n; ++i) {
        if (fetchAhead) {
            if (i + 16 < n) __builtin_prefetch(nodes_[i + 16].get());
            if (i + 8 < n) {
                const char* ahead = reinterpret_cast<const char*>(nodes_[i + 8]->targetObj);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
        }
        detail::TweenNode* node = nodes_[i].get();
        if (!node->Running()) continue;
        const double dt = node->unscaled() ? realDt : scaledDt;
        if (dt > 0) {
            node->elapsed += dt;
            // The target is handed on, rather than resolved again inside the node. Only a sequence's
            // target and a gone one are resolved here (every node of this system is of its scene).
            GameObject* obj = node->targetObj;
            const double at = node->elapsed;
            if (!obj && node->hasTarget && !(obj = scene_.Resolve(node->target))) {
                node->MarkKilled();
            } else if (node->isVec3) {
                // Moves and scales are most of the running tweens: called by their type, the step
                // inlines, and tells the end from the node's first line.
                if (!static_cast<detail::ValueTween<glm::vec3>*>(node)->StepOn(obj, at, kEndSlack)) Complete(*node);
            } else if (at + kEndSlack >= node->FullDuration()) {
                Complete(*node);
            } else {
                node->GotoOn(obj, at, true);
            }
            if (!node->Running()) continue;
        }
        if (kept != i) nodes_[kept].swap(nodes_[i]);
        ++kept;
    }
    for (size_t i = n; i < nodes_.size(); ++i) {
        if (nodes_[i]->Running()) {
            if (kept != i) nodes_[kept].swap(nodes_[i]);
            ++kept;
        }
    }
    // Finished nodes and those taken into sequences leave the list and the index.
    for (size_t i = kept; i < nodes_.size(); ++i) {
        detail::TweenNode& node = *nodes_[i];
        if (node.IsSequence()) std::erase(sequences_, &node);
        else Unlink(node);
    }
    nodes_.resize(kept);
}

int TweenSystem::KillListed(ObjectHandle target, bool complete) {
    int count = 0;
    // Matches are gathered first and completed afterwards: only completion callbacks can add nodes.
    // Nodes are freed only at the end of Advance, so the gathered pointers stay valid through them.
    std::vector<detail::TweenNode*> direct;
    if (target.index < byTarget_.size()) {
        for (detail::TweenNode* node = byTarget_[target.index].head; node; node = node->nextOfTarget) {
            if (node->Alive() && !node->inSequence() && node->target == target) direct.push_back(node);
        }
    }
    for (size_t i = 0; i < sequences_.size(); ++i) {
        detail::TweenNode* node = sequences_[i];
        if (!node->Alive() || node->inSequence()) continue;
        if (node->hasTarget && node->target == target) direct.push_back(node);
        else if (node->KillTarget(target)) ++count;
    }
    for (detail::TweenNode* node : direct) {
        if (complete) Complete(*node);
        node->MarkKilled();
        ++count;
    }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    int count = 0;
    auto nodes = nodes_;
    for (auto& node : nodes) {
        if (!node->Alive() || node->inSequence()) continue;
        if (complete) Complete(*node);
        node->MarkKilled();
        ++count;
    }
    return count;
}

bool TweenSystem::IsTweening(ObjectHandle target) const {
    for (auto& node : nodes_)
        if (node->Alive() && !node->inSequence() && node->hasTarget && node->target == target && node->TargetAlive())
            return true;
    return false;
}

size_t TweenSystem::activeCount() const {
    return static_cast<size_t>(std::count_if(nodes_.begin(), nodes_.end(), [](const auto& p) {
        return p->Alive() && !p->inSequence() && p->TargetAlive();
    }));
}

} // namespace engine
