#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {
namespace {
// Frame deltas are floats; a 1 s tween run in 60 steps of 1/60 s must end on the 60th step.
constexpr double kEndSlack = 1e-6;
} // namespace

TweenHandle TweenSystem::Add(std::shared_ptr<detail::TweenNode> node) {
    TweenHandle h{std::weak_ptr<detail::TweenNode>(node)};
    nodes_.push_back(std::move(node));
    return h;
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
    // Nodes added by callbacks land past n and wait for the next frame.
    const size_t n = nodes_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<detail::TweenNode> node = nodes_[i];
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
}

int TweenSystem::Kill(ObjectHandle target, bool complete) {
    int count = 0;
    // Completion callbacks may add nodes; walk a copy.
    auto nodes = nodes_;
    for (auto& node : nodes) {
        if (!node->Alive() || node->inSequence) continue;
        if (node->hasTarget && node->target == target) {
            if (complete) Complete(*node);
            node->killed = true;
            ++count;
        } else if (node->KillTarget(target)) {
            ++count;
        }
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
