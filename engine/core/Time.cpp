#include "engine/core/Time.h"

#include "engine/core/Scene.h"

namespace engine {
namespace {
TimeState& T() { return Scene::Current().time(); }
} // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
uint64_t Time::frameCount() { return T().frameCount; }

} // namespace engine
