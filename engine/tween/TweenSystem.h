// The scene part that advances every tween once per frame.
#pragma once
#include "engine/core/Scene.h"
#include "engine/tween/TweenHandle.h"

#include <memory>
#include <unordered_map>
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

    /// Registers a new top-level tween and returns its handle.
    TweenHandle Add(std::shared_ptr<detail::TweenNode> node);
    /// Kills every tween of the target object (and those parts of sequences that tween it); with
    /// complete, they jump to their end and run OnComplete first. Returns how many were killed.
    int Kill(ObjectHandle target, bool complete = false);
    int KillAll(bool complete = false);
    /// True while a top-level tween or sequence of the target runs.
    bool IsTweening(ObjectHandle target) const;
    /// Top-level tweens and sequences still running.
    size_t activeCount() const;

    Scene& scene() const { return scene_; }

    /// Brings a node to its end and runs its OnComplete (used by Kill with complete).
    static void Complete(detail::TweenNode& n);

private:
    static uint64_t Key(ObjectHandle h) { return (uint64_t(h.index) << 32) | h.generation; }
    void Index(const std::shared_ptr<detail::TweenNode>& node);

    Scene& scene_;
    std::vector<std::shared_ptr<detail::TweenNode>> nodes_;
    /// Top-level tweens by target and the sequences, so that Kill does not walk every tween.
    std::unordered_map<uint64_t, std::vector<std::weak_ptr<detail::TweenNode>>> byTarget_;
    std::vector<std::weak_ptr<detail::TweenNode>> sequences_;
    uint64_t advances_ = 0;
};

} // namespace engine
