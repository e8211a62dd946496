#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {
namespace {
// Frame deltas are floats; a 1 s tween run in 60 steps of 1/60 s must end on the 60th step.
constexpr double kEndSlack = 1e-6;
} // namespace

TweenHandle TweenSystem::Add(std::shared_ptr<detail::TweenNode> node) {
    TweenHandle h{std::weak_ptr<detail::TweenNode>(node)};
    Index(node);
    nodes_.push_back(std::move(node));
    return h;
}

void TweenSystem::Index(const std::shared_ptr<detail::TweenNode>& node) {
    if (node->IsSequence())
        sequences_.push_back(node);
    else if (node->hasTarget)
        byTarget_[Key(node->target)].push_back(node);
}

void TweenSystem::Complete(detail::TweenNode& n) {
    if (!n.Alive()) return;
    if (n.loops >= 0 && n.TargetAlive()) n.Goto(n.FullDuration(), true);
    if (n.killed || !n.TargetAlive()) {
        n.killed = true;
        return;
    }
    n.completed = true;
    if (n.onComplete) {
        auto callback = n.onComplete; // the callback may replace or drop the node's own copy
        callback();
    }
}

void TweenSystem::Advance(const TimeState& t) {
    // Nodes added by callbacks land past n and wait for the next frame. Nothing leaves the list before
    // the loop ends, so the nodes stay alive without a counted reference each.
    const size_t n = nodes_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenNode* node = nodes_[i].get();
        if (!node->Alive() || node->inSequence) continue;
        const double dt = node->unscaled ? t.unscaledDeltaTime : t.deltaTime;
        if (dt <= 0) continue;
        node->elapsed += dt;
        if (!node->TargetAlive()) {
            node->killed = true;
            continue;
        }
        if (node->elapsed + kEndSlack >= node->FullDuration()) Complete(*node);
        else node->Goto(node->elapsed, true);
    }
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                                [](const auto& p) { return !p->Alive() || p->inSequence; }),
                 nodes_.end());
    // The index only drops entries lazily in Kill; rebuild it now and then so that it stays small.
    if (++advances_ % 120 == 0) {
        byTarget_.clear();
        sequences_.clear();
        for (const auto& node : nodes_) Index(node);
    }
}

int TweenSystem::Kill(ObjectHandle target, bool complete) {
    int count = 0;
    // Matches are gathered first and completed afterwards: only completion callbacks can add nodes.
    std::vector<std::shared_ptr<detail::TweenNode>> direct;
    auto take = [&](const std::shared_ptr<detail::TweenNode>& node) {
        if (!node || !node->Alive() || node->inSequence) return;
        if (node->hasTarget && node->target == target)
            direct.push_back(node);
        else if (node->IsSequence() && node->KillTarget(target))
            ++count;
    };
    if (auto it = byTarget_.find(Key(target)); it != byTarget_.end()) {
        for (auto& w : it->second) take(w.lock());
        byTarget_.erase(it); // every live match is killed below
    }
    std::erase_if(sequences_, [](const auto& w) { return w.expired(); });
    for (auto& w : std::vector<std::weak_ptr<detail::TweenNode>>(sequences_)) take(w.lock());
    for (auto& node : direct) {
        if (complete) Complete(*node);
        node->killed = true;
        ++count;
    }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    int count = 0;
    auto nodes = nodes_;
    for (auto& node : nodes) {
        if (!node->Alive() || node->inSequence) continue;
        if (complete) Complete(*node);
        node->killed = true;
        ++count;
    }
    return count;
}

bool TweenSystem::IsTweening(ObjectHandle target) const {
    for (auto& node : nodes_)
        if (node->Alive() && !node->inSequence && node->hasTarget && node->target == target && node->TargetAlive())
            return true;
    return false;
}

size_t TweenSystem::activeCount() const {
    return static_cast<size_t>(std::count_if(nodes_.begin(), nodes_.end(), [](const auto& p) {
        return p->Alive() && !p->inSequence && p->TargetAlive();
    }));
}

} // namespace engine
