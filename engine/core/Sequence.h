// Timed sequences as C++20 coroutines: `Sequence IRun() { ...; co_await Wait(1.0f); ... }`.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

namespace engine {

using SequenceId = uint64_t;

/// The return type of a timed sequence. Start it with Behaviour::StartSequence; the scene resumes it
/// after Update each frame. A sequence may co_await another Sequence, which then runs inside it.
/// Owning: destroying an unstarted Sequence frees its frame.
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::coroutine_handle<> continuation; ///< the sequence awaiting this one, if any
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        /// Frames are kept for reuse by size class: dozens of sequences start and end every second
        /// (every dying enemy waits in one), and a frame of the same function has the same size.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    /// Awaiting a sequence runs it inside the awaiting one until it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        h_.promise().continuation = awaiting;
        return h_;
    }
    void await_resume() const noexcept {}

    /// Hands the frame to the scheduler.
    Handle Release() {
        auto h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_{};
};

/// What a suspended sequence waits for. Set by the awaiters below.
struct WaitCondition {
    enum class Kind { None, Scaled, Realtime, Until, Frame } kind = Kind::None;
    double until = 0;          ///< Scaled/Realtime: the scene time at which to resume
    uint64_t frame = 0;        ///< Frame: resume in a frame after this one
    std::function<bool()> predicate;
};

namespace detail {
/// Records the condition and the coroutine to resume in the sequence that is running now.
void Suspend(std::coroutine_handle<> h, WaitCondition c);
double SceneTime(bool realtime);
uint64_t SceneFrame();

struct WaitAwaiter {
    WaitCondition cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::Suspend(h, std::move(cond)); }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Waits the given seconds of scaled time (stops while the time scale is 0).
inline detail::WaitAwaiter Wait(float seconds) {
    return {{WaitCondition::Kind::Scaled, detail::SceneTime(false) + seconds, 0, {}}};
}
/// Waits the given real seconds.
inline detail::WaitAwaiter WaitRealtime(float seconds) {
    return {{WaitCondition::Kind::Realtime, detail::SceneTime(true) + seconds, 0, {}}};
}
/// Waits until the predicate is true; checked once per frame after Update.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {{WaitCondition::Kind::Until, 0, 0, std::move(pred)}};
}
/// Waits for the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitCondition::Kind::Frame, 0, detail::SceneFrame(), {}}}; }

} // namespace engine
