// The scene part that advances every tween once per frame.
#pragma once
#include "engine/core/Scene.h"
#include "engine/tween/TweenHandle.h"

#include <memory>
#include <vector>

namespace engine {

/// Reached through Scene::GetSystem<TweenSystem>() (the Tween factories do it). Tweens advance once per
/// frame after the timed sequences, on scaled time unless set to unscaled. A tween created during a
/// frame before this point advances in that frame already; one created in a completion callback
/// starts in the next frame.
class TweenSystem : public SceneSystem {
public:
    explicit TweenSystem(Scene& scene) : scene_(scene) {}

    void Advance(const TimeState& t) override;
    void ObjectGone(const GameObject& obj) override;

    /// Registers a new top-level tween and returns its handle.
    TweenHandle Add(std::shared_ptr<detail::TweenNode> node);
    /// Kills every tween of the target object (and those parts of sequences that tween it); with
    /// complete, they jump to their end and run OnComplete first. Returns how many were killed.
    int Kill(ObjectHandle target, bool complete = false) {
        // Inline for the common case of nothing to kill: a pool asks this of every object it despawns.
        const bool listed = target.index < byTarget_.size() && byTarget_[target.index].head;
        return listed || !sequences_.empty() ? KillListed(target, complete) : 0;
    }
    int KillAll(bool complete = false);
    /// True while a top-level tween or sequence of the target runs.
    bool IsTweening(ObjectHandle target) const;
    /// Top-level tweens and sequences still running.
    size_t activeCount() const;

    Scene& scene() const { return scene_; }

    /// Brings a node to its end and runs its OnComplete (used by Kill with complete).
    static void Complete(detail::TweenNode& n);

private:
    /// Head and tail of the top-level tweens of one object slot, in the order they were added.
    struct TargetList {
        detail::TweenNode* head = nullptr;
        detail::TweenNode* tail = nullptr;
    };
    int KillListed(ObjectHandle target, bool complete);
    void Link(detail::TweenNode& node);
    void Unlink(detail::TweenNode& node);

    Scene& scene_;
    std::vector<std::shared_ptr<detail::TweenNode>> nodes_;
    /// Top-level tweens by the slot index of their target and the top-level sequences, so that Kill
    /// does not walk every tween. Entries leave when their node leaves nodes_.
    std::vector<TargetList> byTarget_;
    std::vector<detail::TweenNode*> sequences_;
};

} // namespace engine
