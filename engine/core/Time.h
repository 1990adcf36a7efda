#pragma once
#include <cstdint>

namespace Engine {

/// Frame time. Inside FixedUpdate and the physics step, deltaTime is the fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time() { return float(timeAsDouble()); }
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static float realtimeSinceStartup() { return float(realtimeSinceStartupAsDouble()); }
    static double realtimeSinceStartupAsDouble();
    static float maximumDeltaTime();
    static bool inFixedTimeStep();
};

/// Target frame rate and vertical sync, honoured when a window exists.
class FrameRate {
public:
    /// Frames per second to aim for; -1 means as fast as the display allows.
    static void SetTarget(int framesPerSecond);
    static int Target();
    /// 0 = off, 1 = every vertical blank.
    static void SetVSyncCount(int count);
    static int VSyncCount();
};

}  // namespace Engine
