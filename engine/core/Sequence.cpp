/*
 * Manages the memory and lifetime of coroutine frames and ties a waiting coroutine to the current
 * scene. An awaiter takes its deadline from the scene clock, then Suspend stores the handle and
 * condition in the record of the sequence now running. Ended frames go onto per-thread lists, from
 * which later frames of the same size class are taken.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <exception>
#include <utility>

namespace engine {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false; // every frame goes back at once, so a use after its end is caught
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif
#else
constexpr bool kKeepFrames = true;
#endif
constexpr std::size_t kFrameClass = 64;  ///< bytes per size class
constexpr std::size_t kFrameClasses = 16; ///< frames of up to 960 bytes are kept

/// Ended frames by size class, per thread; as many as were alive at once, given back at thread exit.
struct FreeFrames {
    struct Frame {
        Frame* next;
    };
    Frame* head[kFrameClasses] = {};
    FreeFrames() = default;
    FreeFrames(const FreeFrames&) = delete;
    FreeFrames& operator=(const FreeFrames&) = delete;
    ~FreeFrames() {
        // The link is read before its frame is freed.
        for (Frame*& f : head)
            while (f) ::operator delete(std::exchange(f, f->next));
    }
};
thread_local FreeFrames g_freeFrames;

// Rounds up: 64 bytes give class 1, 65 give class 2, and 961 give 16, which is past the lists.
std::size_t FrameClass(std::size_t size) { return (size + kFrameClass - 1) / kFrameClass; }
} // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (!kKeepFrames || c >= kFrameClasses) return ::operator new(size);
    if (FreeFrames::Frame* f = g_freeFrames.head[c]) {
        g_freeFrames.head[c] = f->next;
        return f;
    }
    // Allocates the whole class, so a 100-byte frame gets 128 bytes and its block can later hold a
    // 128-byte one.
    return ::operator new(c * kFrameClass);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (!kKeepFrames || c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    // The ended frame's own first bytes now hold the link.
    auto* f = static_cast<FreeFrames::Frame*>(frame);
    f->next = g_freeFrames.head[c];
    g_freeFrames.head[c] = f;
}

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Once logged, the coroutine counts as ended, so a
        // sequence awaiting it carries on.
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
    // With nested sequences this is the innermost one, while the record stays that of the
    // outermost.
    r.leaf = h;
    r.cond = std::move(c);
    // The condition was moved from c, so both calls read the stored one.
    s->SetWait(s->currentSequence_, r.cond);
    s->NoteWait(r.cond);
}
} // namespace detail

} // namespace engine
