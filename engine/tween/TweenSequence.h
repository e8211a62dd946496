// A timeline of tweens and callbacks played as one tween.
#pragma once
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <memory>

namespace engine {

class GameObject;
class Scene;

/// Build it right after Create, in the same frame: a tween handed to Append/Join/Insert must not have
/// run yet and belongs to the sequence from then on (its own SetUpdate is ignored; one that loops
/// forever plays once). Times are seconds from the start of the sequence. Callbacks run when the
/// playhead passes them going forward. A tween whose target is destroyed drops out; the rest plays on.
/// On a restart loop the tweens go back to their start values and the callbacks run again. Set a tween
/// up (delay, loops) before adding it, and finish a nested sequence before adding it: its length is
/// taken when it is added.
class TweenSequence {
public:
    TweenSequence() = default;
    /// A new empty sequence in the current scene (throws engine::Error when there is none).
    static TweenSequence Create();
    static TweenSequence Create(Scene& scene);

    /// Adds the tween at the current end.
    TweenSequence Append(TweenHandle tween);
    /// Adds the tween at the start time of the tween appended, joined or inserted last.
    TweenSequence Join(TweenHandle tween);
    /// Adds the tween at `atSeconds` from the start.
    TweenSequence Insert(float atSeconds, TweenHandle tween);
    /// Adds a pause of the given seconds at the end.
    TweenSequence AppendInterval(float seconds);
    /// Adds a callback at the current end.
    TweenSequence AppendCallback(std::function<void()> callback);
    TweenSequence InsertCallback(float atSeconds, std::function<void()> callback);

    /// Rounds in all (1 = once), -1 forever.
    TweenSequence SetLoops(int count, LoopType type = LoopType::Restart);
    TweenSequence SetDelay(float seconds);
    /// True plays on real (unscaled) time.
    TweenSequence SetUpdate(bool unscaled);
    /// Ties the sequence to an object: Tween::Kill(object) kills it, and it ends silently when the
    /// object is destroyed.
    TweenSequence SetTarget(GameObject& target);
    /// Runs once at the end of the last round; never when killed or when its target is destroyed.
    TweenSequence OnComplete(std::function<void()> callback);
    void Kill(bool complete = false);
    bool IsActive() const;
    /// Seconds of one round (delay excluded).
    double LoopDuration() const;

    /// This sequence as a tween, to nest it inside another sequence.
    TweenHandle AsTween() const { return TweenHandle(node_); }

private:
    explicit TweenSequence(std::weak_ptr<detail::TweenNode> n) : node_(std::move(n)) {}
    std::weak_ptr<detail::TweenNode> node_;
};

} // namespace engine
