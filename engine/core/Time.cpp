/*
 * Reads and changes the clock of the current Runtime, which must exist for any of these calls.
 * Nothing is stored here, so a new Runtime starts with its own settings.
 */
#include "engine/core/Time.h"

#include "engine/core/internal/RuntimeAccess.h"

namespace Engine {

namespace {
auto& C() {
    return RuntimeAccess::Clock(Runtime::Current());
}
}  // namespace

float Time::deltaTime() {
    // Inside a fixed step the step length is returned, so FixedUpdate code sees 0.02 by default
    // even in a 1/60 s frame.
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
double Time::timeAsDouble() {
    return C().inFixedStep ? C().fixedTime : C().time;
}
float Time::unscaledTime() {
    return float(C().unscaledTime);
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
float Time::fixedTime() {
    return float(C().fixedTime);
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as 0: -0.5 reads back as 0.
    C().timeScale = scale < 0 ? 0 : scale;
}
uint64_t Time::frameCount() {
    return C().frameCount;
}
double Time::realtimeSinceStartupAsDouble() {
    return C().realtime;
}
float Time::maximumDeltaTime() {
    return C().maximumDeltaTime;
}
bool Time::inFixedTimeStep() {
    return C().inFixedStep;
}

void FrameRate::SetTarget(int fps) {
    C().targetFrameRate = fps;
}
int FrameRate::Target() {
    return C().targetFrameRate;
}
void FrameRate::SetVSyncCount(int count) {
    C().vSyncCount = count < 0 ? 0 : count;
}
int FrameRate::VSyncCount() {
    return C().vSyncCount;
}

}  // namespace Engine
