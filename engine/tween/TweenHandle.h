// A handle to one running tween: set it up by chaining, kill it, ask whether it still runs.
#pragma once
#include "engine/tween/TweenNode.h"

#include <functional>
#include <memory>

namespace engine {

/// Returned by the Tween factories. A copy refers to the same tween; once the tween has finished or
/// was killed every call is a harmless no-op, so holding a handle past its tween is safe.
/// Chain the set-up right after creation; changes made after the tween started apply from then on.
class TweenHandle {
public:
    TweenHandle() = default;

    /// The easing curve (Linear by default).
    TweenHandle SetEase(Ease ease);
    /// Seconds to wait before starting; the start value is read when the delay is over.
    TweenHandle SetDelay(float seconds);
    /// Plays `count` rounds in all (1 = once); -1 repeats forever (then OnComplete never runs).
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs once at the end of the last round; never when the tween is killed or its target destroyed.
    TweenHandle OnComplete(std::function<void()> callback);
    /// True runs on real (unscaled) time, so the tween plays while the time scale is 0.
    TweenHandle SetUpdate(bool unscaled);
    /// Stops the tween. With complete, a tween that ends jumps to its end value and runs OnComplete
    /// first (a forever-looping one only runs OnComplete). Inside a sequence it only stops.
    void Kill(bool complete = false);
    /// False once the tween has finished, was killed or its target was destroyed.
    bool IsActive() const;
    /// Seconds from start to end, delay and loops included (infinity when looping forever, 0 when gone).
    double Duration() const;

    explicit operator bool() const { return IsActive(); }

private:
    friend class Tween;
    friend class TweenSequence;
    friend class TweenSystem;
    explicit TweenHandle(std::weak_ptr<detail::TweenNode> n) : node_(std::move(n)) {}
    std::weak_ptr<detail::TweenNode> node_;
};

} // namespace engine
