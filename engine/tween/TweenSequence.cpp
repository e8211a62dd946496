/*
 * Plays tweens and callbacks on one timeline, as a single tween. The TweenSequence methods hold a
 * weak handle and build up a SequenceNode, which TweenSystem steps. Insert takes a tween over and
 * fixes its start and length; Append and Join only work out the start for it. While playing,
 * GotoOn turns elapsed time into a round and a position, and Move carries the playhead there from
 * lastPos, positioning the children it crosses.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenBlocks.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

class SequenceNode final : public detail::TweenNode {
public:
    struct Child {
        std::shared_ptr<TweenNode> node; ///< empty for a callback
        std::function<void()> callback;
        double start = 0;
        double full = 0;
        bool touched = false; ///< has been positioned since the last rewind
        bool done = false;    ///< reached its end (or ran, for a callback) in this round
    };

    using TweenNode::TweenNode;

    void Add(Child c) {
        // The length never shrinks here: a 1 s tween added at 0.5 to a 2 s sequence keeps 2, added
        // at 1.5 it gives 2.5. Children stay in the order of adding, not sorted by start.
        SetLoopLength(std::max(loopLength(), c.start + c.full));
        children.push_back(std::move(c));
    }

    void GotoOn(GameObject* /*obj*/, double t, bool /*forward*/) override {
        double local = t - delay();
        if (local < 0) return;
        SetStarted();
        long long loop = 0;
        double pos = LoopPosition(local, loop);
        if (loop != lastLoop) {
            // Finish the round we were in, then start the new one from its beginning.
            Move(loopType == LoopType::Yoyo && lastLoop % 2 == 1 ? 0 : loopLength());
            for (auto& c : children) c.done = false;
            // A restart round begins at 0 with the children rewound; a yoyo round keeps lastPos at
            // the end just reached and travels back from there.
            if (loopType == LoopType::Restart) {
                RewindChildren();
                lastPos = 0;
            }
            lastLoop = loop;
        }
        Move(pos);
    }

    void Rewind() override {
        SetCompleted(false);
        RewindChildren();
        lastLoop = 0;
        lastPos = 0;
    }

    bool IsSequence() const override { return true; }
    bool KillTarget(ObjectHandle h) override {
        if (!Alive()) return false;
        if (hasTarget && target == h) {
            MarkKilled();
            return true;
        }
        // With no match of its own the sequence asks its parts, nested ones included; Move skips a
        // killed part while the rest plays on.
        bool any = false;
        for (auto& c : children)
            if (c.node && c.node->KillTarget(h)) any = true;
        return any;
    }

    std::vector<Child> children;
    double lastStart = 0;

private:
    void RewindChildren() {
        // Last added goes first, so when two children drive the same value, the start value of the
        // earlier one is written last and stands.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            it->done = false;
            it->touched = false;
            if (it->node) it->node->Rewind();
        }
    }

    // Moves the playhead from lastPos to p, positioning the children whose span it crosses. Children
    // behind or ahead of the travel are left alone, so a finished part does not pin its values.
    void Move(double p) {
        // Standing still counts as forward, so a callback at 0 runs even when the first step lands
        // exactly on 0.
        const bool forward = p >= lastPos;
        const double lo = std::min(p, lastPos), hi = std::max(p, lastPos);
        // Taken before the loop: a child that a callback adds waits for the next Move.
        const size_t n = children.size();
        for (size_t k = 0; k < n; ++k) {
            Child& c = children[forward ? k : n - 1 - k];
            if (!c.node) {
                if (forward && !c.done && p >= c.start) {
                    // Marked before the call: a callback that adds a child can reallocate
                    // children, after which c must not be used.
                    c.done = true;
                    auto callback = c.callback;
                    if (callback) callback();
                    if (killed()) return; // the callback killed this sequence
                }
                continue;
            }
            if (c.node->killed()) continue;
            if (c.start > hi || c.start + c.full < lo) continue;
            if (forward && c.done) continue;
            // Travelling backward past the start of a child that was never positioned must not
            // write its values.
            if (!c.touched && p < c.start) continue;
            c.touched = true;
            // An overshoot lands on the child's end: start 1, full 0.5 and p 2 give 0.5, which
            // completes the child when going forward.
            const double cl = std::clamp(p - c.start, 0.0, c.full);
            c.node->Goto(cl, forward);
            if (forward && cl >= c.full && !c.node->killed()) {
                c.done = true;
                c.node->SetCompleted(true);
                auto callback = c.node->onComplete;
                if (callback) callback();
                if (killed()) return;
            }
        }
        lastPos = p;
    }

    long long lastLoop = 0;
    double lastPos = 0;
};

// Null for an expired handle as well as for a plain tween, so callers need one check.
SequenceNode* AsSequence(const std::shared_ptr<detail::TweenNode>& n) { return dynamic_cast<SequenceNode*>(n.get()); }

} // namespace

TweenSequence TweenSequence::Create() { return Create(Scene::Current()); }

TweenSequence TweenSequence::Create(Scene& scene) {
    auto node = std::allocate_shared<SequenceNode>(detail::TweenBlockAllocator<SequenceNode>(), scene);
    return TweenSequence(scene.GetSystem<TweenSystem>().Add(node).node_);
}

TweenSequence TweenSequence::Insert(float atSeconds, TweenHandle tween) {
    auto self = node_.lock();
    auto child = tween.node_.lock();
    auto* seq = AsSequence(self);
    if (!seq || !seq->Alive()) return *this;
    if (seq->inSequence()) {
        // Nested sequences are built before they are added; this also rules out cycles.
        Log::Error("tween sequence: a sequence inside another sequence cannot take more tweens");
        return *this;
    }
    if (!child || !child->Alive() || child->inSequence() || child->elapsed > 0 || child->started() ||
        child.get() == self.get() || child->scene != self->scene) {
        Log::Error("tween sequence: a tween that has finished, already runs or belongs to another sequence "
                   "cannot be added");
        return *this;
    }
    if (child->loops() < 0) {
        Log::Warn("tween sequence: a tween looping forever plays once inside a sequence");
        // Has to precede the FullDuration call below, so that the length taken covers a single
        // round.
        child->SetLoops(1);
    }
    // From here this sequence steps the child and holds the reference that keeps it alive once the
    // system drops it from its list.
    child->MarkInSequence();
    SequenceNode::Child c;
    c.start = atSeconds < 0 ? 0 : atSeconds;
    c.full = child->FullDuration();
    c.node = std::move(child);
    seq->lastStart = c.start;
    seq->Add(std::move(c));
    return *this;
}

TweenSequence TweenSequence::Append(TweenHandle tween) {
    auto* seq = AsSequence(node_.lock());
    return seq ? Insert(static_cast<float>(seq->loopLength()), std::move(tween)) : *this;
}

TweenSequence TweenSequence::Join(TweenHandle tween) {
    auto* seq = AsSequence(node_.lock());
    // Only tweens move lastStart, so a Join after an interval or a callback still starts with the
    // last tween; with no tween yet it starts at 0.
    return seq ? Insert(static_cast<float>(seq->lastStart), std::move(tween)) : *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) {
    if (auto* seq = AsSequence(node_.lock())) seq->SetLoopLength(seq->loopLength() + std::max(0.0f, seconds));
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) {
    auto* seq = AsSequence(node_.lock());
    return seq ? InsertCallback(static_cast<float>(seq->loopLength()), std::move(callback)) : *this;
}

TweenSequence TweenSequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* seq = AsSequence(node_.lock())) {
        SequenceNode::Child c;
        c.callback = std::move(callback);
        c.start = atSeconds < 0 ? 0 : atSeconds;
        seq->Add(std::move(c));
    }
    return *this;
}

TweenSequence TweenSequence::SetLoops(int count, LoopType type) {
    TweenHandle(node_).SetLoops(count, type);
    return *this;
}

TweenSequence TweenSequence::SetDelay(float seconds) {
    TweenHandle(node_).SetDelay(seconds);
    return *this;
}

TweenSequence TweenSequence::SetUpdate(bool unscaled) {
    TweenHandle(node_).SetUpdate(unscaled);
    return *this;
}

TweenSequence TweenSequence::SetTarget(GameObject& target) {
    if (auto n = node_.lock()) {
        // Set on the node directly: sequences are kept out of the per-object lists, so a target
        // given after Create needs no linking.
        n->target = target.handle();
        n->hasTarget = true;
    }
    return *this;
}

TweenSequence TweenSequence::OnComplete(std::function<void()> callback) {
    TweenHandle(node_).OnComplete(std::move(callback));
    return *this;
}

void TweenSequence::Kill(bool complete) { TweenHandle(node_).Kill(complete); }
bool TweenSequence::IsActive() const { return TweenHandle(node_).IsActive(); }

double TweenSequence::LoopDuration() const {
    auto n = node_.lock();
    return n ? n->LoopDuration() : 0.0;
}

} // namespace engine
