// Frame time of the current scene: scaled and unscaled deltas, the fixed step and the time scale.
#pragma once
#include <cstdint>

namespace engine {

/// Time values read during a frame. Scaled time stops when timeScale is 0 (no fixed steps, no scaled
/// waits, no scaled tweens); unscaled time always runs.
struct TimeState {
    float deltaTime = 0;          ///< scaled seconds of this frame (the fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0;  ///< real seconds of this frame
    float fixedDeltaTime = 0.02f; ///< seconds of one physics step
    float timeScale = 1;          ///< multiplies frame time; 0 freezes scaled time
    float maximumDeltaTime = 1.0f / 3.0f; ///< a longer frame is cut to this (no avalanche of steps)
    double time = 0;              ///< scaled seconds since the scene started, at the start of this frame
    double unscaledTime = 0;      ///< real seconds since the scene started
    double fixedTime = 0;         ///< scaled seconds of physics steps done
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

/// Static access to the current scene's time, in the style game code expects. Without a scene each
/// read throws engine::Error, as Scene::Current does.
class Time {
public:
    /// Inline: every mover reads it every frame.
    static float deltaTime() {
        const TimeState& t = T();
        return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
    }
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static uint64_t frameCount();

private:
    friend class Scene;
    static const TimeState& T() {
        if (!current_) NoScene();
        return *current_;
    }
    [[noreturn]] static void NoScene();
    static inline TimeState* current_ = nullptr; ///< the current scene's, kept by Scene
};

} // namespace engine
