/*
 * Forwards each call to the node behind a weak pointer, locked for the length of the call so that
 * the node outlives it; an expired pointer leaves the call without effect.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

TweenHandle TweenHandle::SetEase(Ease ease) {
    if (auto n = node_.lock()) n->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) {
    if (auto n = node_.lock()) n->SetDelay(seconds < 0 ? 0 : seconds);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) {
    if (auto n = node_.lock()) {
        // Any negative count becomes -1, and 0 becomes 1, because zero rounds would end the tween
        // right after its delay.
        n->SetLoops(count < 0 ? -1 : (count == 0 ? 1 : count));
        n->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto n = node_.lock()) n->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) {
    if (auto n = node_.lock()) n->SetUnscaled(unscaled);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    auto n = node_.lock();
    if (!n || !n->Alive()) return;
    // Completing comes first, since Goto ignores a killed node.
    if (complete && !n->inSequence()) TweenSystem::Complete(*n);
    n->MarkKilled();
}

bool TweenHandle::IsActive() const {
    auto n = node_.lock();
    // No step may have noticed a destroyed target yet, so it is looked up here too.
    return n && n->Alive() && n->TargetAlive();
}

double TweenHandle::Duration() const {
    auto n = node_.lock();
    return n && n->Alive() ? n->FullDuration() : 0.0;
}

} // namespace engine
