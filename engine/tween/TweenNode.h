// Internal: the timeline node behind every tween handle (single value tweens and sequences).
#pragma once
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <limits>

namespace engine {

class Scene;

/// How a looping tween starts its next round: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

namespace detail {

/// One tween on the timeline. Times are seconds since the node started, its delay included.
class TweenNode {
public:
    explicit TweenNode(Scene& s) : scene(&s) {}
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    /// Puts the node at time t (0 <= t <= FullDuration()); forward tells the direction of travel.
    virtual void Goto(double t, bool forward) = 0;
    /// Back to the values it started from (a restarting sequence); callbacks may fire again.
    virtual void Rewind() = 0;
    /// Seconds of one loop, delay excluded.
    virtual double LoopDuration() const = 0;
    /// Kills the node when it belongs to the target, or the parts of it that do.
    virtual bool KillTarget(ObjectHandle h);
    /// Sequences hold parts of other targets, so killing by target must look inside them.
    virtual bool IsSequence() const { return false; }

    double FullDuration() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return delay + LoopDuration() * loops;
    }
    /// False once the target object is destroyed; nodes without a target are always alive.
    bool TargetAlive() const;
    /// True while the node still runs or waits in a sequence.
    bool Alive() const { return !killed && !completed; }
    /// Position inside the current loop for `local` seconds after the delay; the loop index goes out.
    double LoopPosition(double local, long long& loop) const;

    Scene* scene;
    ObjectHandle target{};
    bool hasTarget = false;
    float delay = 0;
    int loops = 1; ///< -1 loops forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    std::function<void()> onComplete;

    bool killed = false;    ///< killed, or its target is gone
    bool completed = false; ///< reached its end (OnComplete has run)
    bool inSequence = false;
    bool started = false;   ///< its delay is over and its start values are taken
    double elapsed = 0;     ///< time advanced so far (top-level nodes only)
};

/// A tween of one value of type T from a start value (given, or read from the target when the tween
/// starts) to an end value.
template <class T> class ValueTween final : public TweenNode {
public:
    using Getter = std::function<T(GameObject&)>;
    using Setter = std::function<void(GameObject&, const T&)>;
    using Mix = T (*)(const T&, const T&, float);

    ValueTween(Scene& s, float seconds, Getter get, Setter set, T fromValue, T toValue, Mix mix)
        : TweenNode(s), duration(seconds < 0 ? 0 : seconds), getter(std::move(get)), setter(std::move(set)),
          from(fromValue), to(toValue), mixer(mix) {}

    double LoopDuration() const override { return duration; }

    void Goto(double t, bool /*forward*/) override {
        if (killed) return;
        GameObject* obj = Target();
        if (!obj) return;
        double local = t - delay;
        if (local < 0) {
            if (started) Apply(*obj, 0);
            return;
        }
        if (!started) {
            started = true;
            if (getter) from = getter(*obj);
        }
        double frac = 1;
        if (duration > 0) {
            long long loop = 0;
            frac = LoopPosition(local, loop) / duration;
        } else if (loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0) {
            frac = 0;
        }
        Apply(*obj, EaseValue(ease, static_cast<float>(frac)));
    }

    void Rewind() override {
        completed = false;
        if (!started || killed) return;
        if (GameObject* obj = Target()) Apply(*obj, 0);
    }

    float duration;
    Getter getter;
    Setter setter;
    T from;
    T to;
    Mix mixer;

private:
    GameObject* Target();
    void Apply(GameObject& obj, float e) {
        if (e == 0) setter(obj, from);
        else if (e == 1) setter(obj, to);
        else setter(obj, mixer(from, to, e));
    }
};

/// Resolves the node's target in its scene; nullptr (and the node killed) when it is gone.
GameObject* ResolveTarget(TweenNode& n);

template <class T> GameObject* ValueTween<T>::Target() { return ResolveTarget(*this); }

} // namespace detail
} // namespace engine
