/*
 * Gives access to the current scene's time values through one shared pointer, which is checked on
 * each call.
 */
#include "engine/core/Time.h"

#include "engine/core/Error.h"

namespace engine {

void Time::NoScene() { throw Error("no scene exists"); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) {
    if (!current_) NoScene();
    // A negative scale such as -0.5 is stored as 0, freezing scaled time.
    current_->timeScale = scale < 0 ? 0 : scale;
}
double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
uint64_t Time::frameCount() { return T().frameCount; }

} // namespace engine
