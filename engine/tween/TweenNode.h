// Internal: the timeline node behind every tween handle (single value tweens and sequences).
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <new>
#include <type_traits>

namespace engine {

class GameObject;
class Scene;

/// How a looping tween starts its next round: from the start again, or back the way it came.
enum class LoopType : uint8_t { Restart, Yoyo };

namespace detail {

/// Which transform value a vector tween writes, so that its step calls the transform directly
/// instead of through its setter; kWriteSetter: through the setter.
enum TransformWrite : uint8_t { kWriteSetter, kWritePosition, kWriteLocalPosition, kWriteLocalScale };

/// One tween on the timeline. Times are seconds since the node started, its delay included.
/// Aligned to a cache line, so that all a frame's step of a running value tween of up to 24 bytes
/// reads (a move or a scale) is its first line: the step's fields below and the two values.
class alignas(64) TweenNode {
public:
    explicit TweenNode(Scene& s) : scene(&s) {}
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    /// Puts the node at time t (0 <= t <= FullDuration()); forward tells the direction of travel.
    /// A node whose target is gone is killed instead.
    void Goto(double t, bool forward) {
        if (killed()) return;
        GameObject* obj = nullptr;
        if (hasTarget && !(obj = ResolveTarget())) return;
        GotoOn(obj, t, forward);
    }
    /// Goto with the target already resolved and alive (nullptr for a node without a target).
    virtual void GotoOn(GameObject* obj, double t, bool forward) = 0;
    /// Back to the values it started from (a restarting sequence); callbacks may fire again.
    virtual void Rewind() = 0;
    /// Seconds of one loop, delay excluded.
    double LoopDuration() const { return loopLength_; }
    double loopLength() const { return loopLength_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; } ///< -1 loops forever
    void SetLoopLength(double seconds) {
        loopLength_ = seconds;
        Retime();
    }
    void SetDelay(float seconds) {
        delay_ = seconds;
        Retime();
    }
    void SetLoops(int count) {
        loops_ = count;
        Retime();
    }
    /// Kills the node when it belongs to the target, or the parts of it that do.
    virtual bool KillTarget(ObjectHandle h);
    /// Sequences hold parts of other targets, so killing by target must look inside them.
    virtual bool IsSequence() const { return false; }

    /// Seconds from start to end, delay and loops included (infinity when looping forever).
    double FullDuration() const { return fullDuration_; }
    /// Not killed, not completed, not taken into a sequence: the system steps it.
    bool Running() const { return (state_ & kStops) == 0; }
    /// Killed, or its target is gone.
    bool killed() const { return state_ & kKilled; }
    void MarkKilled() { state_ |= kKilled; }
    /// Reached its end (OnComplete has run).
    bool completed() const { return state_ & kCompleted; }
    void SetCompleted(bool on) { Set(kCompleted, on); }
    /// Taken into a sequence, which plays it from then on.
    bool inSequence() const { return state_ & kInSequence; }
    void MarkInSequence() { state_ |= kInSequence; }
    /// False once the target object is destroyed; nodes without a target are always alive.
    bool TargetAlive() const;
    /// True while the node still runs or waits in a sequence.
    bool Alive() const { return (state_ & (kKilled | kCompleted)) == 0; }
    /// Its delay is over and its start values are taken.
    bool started() const { return state_ & kStarted; }
    void SetStarted() { state_ |= kStarted; }
    /// Runs on real time (plays while the time scale is 0).
    bool unscaled() const { return state_ & kUnscaled; }
    void SetUnscaled(bool on) { Set(kUnscaled, on); }
    /// A single round of some length (most tweens), worked out with the full duration.
    bool oneRound() const { return state_ & kOneRound; }
    /// Started and a single round: the step's short way, whose end is delay + length (the sum that
    /// Retime makes of a single round: the length times one is the length).
    bool StartedOneRound() const { return (state_ & (kStarted | kOneRound)) == (kStarted | kOneRound); }
    /// Position inside the current loop for `local` (>= 0) seconds after the delay; the loop index goes out.
    double LoopPosition(double local, long long& loop) const {
        // A single round (most tweens) needs no division.
        if (oneRound()) {
            loop = 0;
            return local < loopLength_ ? local : loopLength_;
        }
        return LoopPositionSlow(local, loop);
    }
    /// The target in the scene; nullptr (and the node killed) when it is gone.
    GameObject* ResolveTarget();

    // The first line: what every frame's step reads, next to the vtable pointer.
    /// The target of a top-level tween, kept by the TweenSystem while its handle resolves (nullptr
    /// otherwise), so the frame's step reads no handle table.
    GameObject* targetObj = nullptr;
    double elapsed = 0; ///< time advanced so far (top-level nodes only)
private:
    double loopLength_ = 0; ///< seconds of one loop
    float delay_ = 0;
    /// Why the node no longer runs on its own (kStops bits) and its started, unscaled and single-round
    /// marks: one byte, so that the frame's step tests them at once.
    uint8_t state_ = 0;
    static constexpr uint8_t kKilled = 1, kCompleted = 2, kInSequence = 4, kStops = 7;
    static constexpr uint8_t kStarted = 8, kUnscaled = 16, kOneRound = 32;
    void Set(uint8_t bit, bool on) { state_ = static_cast<uint8_t>(on ? state_ | bit : state_ & ~bit); }
public:
    Ease ease = Ease::Linear;
    bool isVec3 = false; ///< a ValueTween<glm::vec3>, which the system steps without a virtual call
    TransformWrite write = kWriteSetter; ///< of a ValueTween<glm::vec3>; the setter does the same
protected:
    /// The start and end values of a value tween whose pair fits here (see ValueTween).
    alignas(4) unsigned char values_[24];

    // Read once a tween starts, ends or changes.
private:
    double fullDuration_ = 0; ///< delay + loopLength_ * loops_, worked out when one of them is set
    int loops_ = 1;
public:
    LoopType loopType = LoopType::Restart;
    bool hasTarget = false;
    bool listed = false;

    // Links of the TweenSystem's per-target list of top-level tweens (owned by the system).
    TweenNode* prevOfTarget = nullptr;
    TweenNode* nextOfTarget = nullptr;
    uint32_t listedSlot = 0;
    ObjectHandle target{};
    Scene* scene;
    std::function<void()> onComplete;

private:
    double LoopPositionSlow(double local, long long& loop) const;
    void Retime() {
        fullDuration_ = loops_ < 0 ? std::numeric_limits<double>::infinity() : delay_ + loopLength_ * loops_;
        Set(kOneRound, loops_ == 1 && loopLength_ > 0);
    }
};

/// A tween of one value of type T from a start value (given, or read from the target when the tween
/// starts) to an end value. Transform tweens use plain functions; To() keeps the caller's setter.
template <class T> class ValueTween final : public TweenNode {
    struct Pair {
        T from;
        T to;
    };
    /// The pair lies in the node's first line when it fits there (floats, 2- and 3-vectors).
    static constexpr bool kPairInLine = sizeof(Pair) <= sizeof(values_) && alignof(Pair) <= 4;
    struct NoPair {};

public:
    /// Reads the start value from the target; nullptr when the start value is given.
    using Getter = T (*)(GameObject&, int arg);
    /// Writes a value into the target.
    using Setter = void (*)(ValueTween&, GameObject&, const T&);

    ValueTween(Scene& s, float seconds, Getter get, Setter set, T fromValue, T toValue, int argument = 0)
        : TweenNode(s), getter(get), setter(set), arg(argument) {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
        if constexpr (kPairInLine) ::new (static_cast<void*>(values_)) Pair{fromValue, toValue};
        else pair_ = Pair{fromValue, toValue};
        SetLoopLength(seconds < 0 ? 0 : seconds);
        isVec3 = std::is_same_v<T, glm::vec3>;
    }

    T& from() { return pair().from; }
    T& to() { return pair().to; }

    void GotoOn(GameObject* obj, double t, bool /*forward*/) override {
        double local = t - delay();
        if (local < 0) {
            if (started()) Apply(*obj, 0);
            return;
        }
        if (!started()) {
            SetStarted();
            if (getter) from() = getter(*obj, arg);
        }
        double frac = 1;
        if (loopLength() > 0) {
            long long loop = 0;
            frac = LoopPosition(local, loop) / loopLength();
        } else if (loopType == LoopType::Yoyo && loops() > 0 && loops() % 2 == 0) {
            frac = 0;
        }
        const float f = static_cast<float>(frac);
        Apply(*obj, ease == Ease::Linear ? std::clamp(f, 0.0f, 1.0f) : EaseValue(ease, f));
    }

    /// The frame step of a top-level tween at t seconds, unless t is its end (within slack): then it
    /// returns false and does nothing, and the caller completes it. A single round under way (most
    /// tweens) takes the short way, reading only the first line, with the same arithmetic as GotoOn
    /// and the same end as FullDuration; anything else goes through GotoOn.
    bool StepOn(GameObject* obj, double t, double slack) {
        const double local = t - delay();
        if (StartedOneRound()) {
            const double length = loopLength();
            if (t + slack >= delay() + length) return false;
            if (local >= 0) {
                // 0 <= f <= 1 here, where GotoOn's clamp of a linear tween gives f itself.
                const float f = static_cast<float>((local < length ? local : length) / length);
                Apply(*obj, ease == Ease::Linear ? f : EaseValue(ease, f));
                return true;
            }
        } else if (t + slack >= FullDuration()) {
            return false;
        }
        GotoOn(obj, t, true);
        return true;
    }

    void Rewind() override {
        SetCompleted(false);
        if (!started() || killed()) return;
        if (GameObject* obj = ResolveTarget()) Apply(*obj, 0);
    }

    Getter getter;
    Setter setter;
    int arg;                       ///< passed to the getter (an axis)
    std::function<void(T)> custom; ///< the caller's setter of a To() tween

private:
    [[no_unique_address]] std::conditional_t<kPairInLine, NoPair, Pair> pair_;

    Pair& pair() {
        if constexpr (kPairInLine) return *std::launder(reinterpret_cast<Pair*>(values_));
        else return pair_;
    }
    void Apply(GameObject& obj, float e) {
        Pair& p = pair();
        if constexpr (std::is_same_v<T, glm::quat>) {
            if (e == 0) setter(*this, obj, p.from);
            else if (e == 1) setter(*this, obj, p.to);
            else setter(*this, obj, glm::slerp(p.from, p.to, e));
        } else {
            // One write for the three cases, so that the transform's call is inlined once.
            Put(obj, e == 0 ? p.from : e == 1 ? p.to : p.from + (p.to - p.from) * e);
        }
    }
    void Put(GameObject& obj, const T& v) {
        if constexpr (std::is_same_v<T, glm::vec3>) {
            switch (write) {
            case kWriteSetter: break;
            case kWritePosition: obj.transform().SetPosition(v); return;
            case kWriteLocalPosition: obj.transform().SetLocalPosition(v); return;
            case kWriteLocalScale: obj.transform().SetLocalScale(v); return;
            }
        }
        setter(*this, obj, v);
    }
};

} // namespace detail
} // namespace engine
