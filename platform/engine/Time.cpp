/*
 * Forwards static time queries and settings to the current engine's TimeState.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

namespace {
TimeState& T() {
    // Stands in when no engine is current. It is shared and writable, so a time scale set then
    // stays for later calls.
    static TimeState none;
    Engine* e = Engine::TryCurrent();
    return e ? e->time() : none;
}
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
// Narrowing to float loses fine steps as the time grows; timeAsDouble keeps them.
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// A step of zero or less is ignored and the old one stays.
void Time::set_fixedDeltaTime(float v) { T().fixedDeltaTime = v > 0 ? v : T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
// Negative scales become 0, so scaled time cannot be made to run backwards.
void Time::set_timeScale(float v) { T().timeScale = std::max(0.0f, v); }
long long Time::frameCount() { return T().frameCount; }

}  // namespace engine
