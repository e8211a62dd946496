#include "engine/core/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <exception>

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("timed sequence failed: ", e.what());
    } catch (...) {
        Log::Error("timed sequence failed with an unknown exception");
    }
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

namespace detail {
double SceneTime(bool realtime) {
    Scene* s = Scene::CurrentOrNull();
    if (!s) return 0;
    return realtime ? s->time().unscaledTime : s->time().time;
}
uint64_t SceneFrame() {
    Scene* s = Scene::CurrentOrNull();
    return s ? s->time().frameCount : 0;
}
void Suspend(std::coroutine_handle<> h, WaitCondition c) {
    Scene* s = Scene::CurrentOrNull();
    if (!s || s->currentSequence_ == Scene::kNoSequence) {
        Log::Error("a timed sequence awaited outside StartSequence; it will never resume");
        return;
    }
    auto& r = s->sequences_[s->currentSequence_];
    r.leaf = h;
    r.cond = std::move(c);
    s->SetWait(s->currentSequence_, r.cond);
    s->NoteWait(r.cond);
}
} // namespace detail

} // namespace engine
