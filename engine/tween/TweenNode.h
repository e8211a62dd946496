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
/// Aligned to a cache line, so that what a frame's step reads spans two lines of a value tween: the
/// header below and its setter and values.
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
    bool Running() const { return stops_ == 0; }
    /// Killed, or its target is gone.
    bool killed() const { return stops_ & kKilled; }
    void MarkKilled() { stops_ |= kKilled; }
    /// Reached its end (OnComplete has run).
    bool completed() const { return stops_ & kCompleted; }
    void SetCompleted(bool on) { stops_ = static_cast<uint8_t>(on ? stops_ | kCompleted : stops_ & ~kCompleted); }
    /// Taken into a sequence, which plays it from then on.
    bool inSequence() const { return stops_ & kInSequence; }
    void MarkInSequence() { stops_ |= kInSequence; }
    /// False once the target object is destroyed; nodes without a target are always alive.
    bool TargetAlive() const;
    /// True while the node still runs or waits in a sequence.
    bool Alive() const { return (stops_ & (kKilled | kCompleted)) == 0; }
    /// Position inside the current loop for `local` (>= 0) seconds after the delay; the loop index goes out.
    double LoopPosition(double local, long long& loop) const {
        // A single round (most tweens) needs no division.
        if (oneRound) {
            loop = 0;
            return local < loopLength_ ? local : loopLength_;
        }
        return LoopPositionSlow(local, loop);
    }
    /// The target in the scene; nullptr (and the node killed) when it is gone.
    GameObject* ResolveTarget();

    // What every frame's step reads comes first, in the cache line of the vtable pointer, so that a
    // running value tween spans two lines: this one and the one of its setter and values.
    /// The target of a top-level tween, kept by the TweenSystem while its handle resolves (nullptr
    /// otherwise), so the frame's step reads no handle table.
    GameObject* targetObj = nullptr;
    double elapsed = 0; ///< time advanced so far (top-level nodes only)
private:
    double loopLength_ = 0;   ///< seconds of one loop
    double fullDuration_ = 0; ///< delay + loopLength_ * loops_, worked out when one of them is set
    float delay_ = 0;
    int loops_ = 1;
public:
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool hasTarget = false;
    bool unscaled = false;
private:
    /// Why the node no longer runs on its own (kKilled, kCompleted, kInSequence bits): one byte, so
    /// that the frame's step tests them at once.
    uint8_t stops_ = 0;
    static constexpr uint8_t kKilled = 1, kCompleted = 2, kInSequence = 4;
public:
    bool started = false;   ///< its delay is over and its start values are taken
    bool isVec3 = false; ///< a ValueTween<glm::vec3>, which the system steps without a virtual call
    bool listed = false;
    bool oneRound = false; ///< a single round of some length (most tweens), worked out with fullDuration_
    TransformWrite write = kWriteSetter; ///< of a ValueTween<glm::vec3>; the setter does the same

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
        oneRound = loops_ == 1 && loopLength_ > 0;
    }
};

/// A tween of one value of type T from a start value (given, or read from the target when the tween
/// starts) to an end value. Transform tweens use plain functions; To() keeps the caller's setter.
template <class T> class ValueTween final : public TweenNode {
public:
    /// Reads the start value from the target; nullptr when the start value is given.
    using Getter = T (*)(GameObject&, int arg);
    /// Writes a value into the target.
    using Setter = void (*)(ValueTween&, GameObject&, const T&);

    ValueTween(Scene& s, float seconds, Getter get, Setter set, T fromValue, T toValue, int argument = 0)
        : TweenNode(s), getter(get), setter(set), arg(argument), from(fromValue), to(toValue) {
        SetLoopLength(seconds < 0 ? 0 : seconds);
        isVec3 = std::is_same_v<T, glm::vec3>;
    }

    void GotoOn(GameObject* obj, double t, bool /*forward*/) override {
        double local = t - delay();
        if (local < 0) {
            if (started) Apply(*obj, 0);
            return;
        }
        if (!started) {
            started = true;
            if (getter) from = getter(*obj, arg);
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

    /// The frame step of a top-level tween: a single round under way (most tweens) takes the short
    /// way, with the same arithmetic as GotoOn; anything else goes through GotoOn.
    void StepOn(GameObject* obj, double t) {
        const double local = t - delay();
        if (started && oneRound && local >= 0) {
            const double length = loopLength();
            const float f = static_cast<float>((local < length ? local : length) / length);
            Apply(*obj, ease == Ease::Linear ? std::clamp(f, 0.0f, 1.0f) : EaseValue(ease, f));
            return;
        }
        GotoOn(obj, t, true);
    }

    void Rewind() override {
        SetCompleted(false);
        if (!started || killed()) return;
        if (GameObject* obj = ResolveTarget()) Apply(*obj, 0);
    }

    Getter getter;
    Setter setter;
    int arg;                          ///< passed to the getter (an axis)
    T from;
    T to;
    std::function<void(T)> custom;    ///< the caller's setter of a To() tween

private:
    void Apply(GameObject& obj, float e) {
        if constexpr (std::is_same_v<T, glm::quat>) {
            if (e == 0) setter(*this, obj, from);
            else if (e == 1) setter(*this, obj, to);
            else setter(*this, obj, glm::slerp(from, to, e));
        } else {
            // One write for the three cases, so that the transform's call is inlined once.
            Put(obj, e == 0 ? from : e == 1 ? to : from + (to - from) * e);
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
