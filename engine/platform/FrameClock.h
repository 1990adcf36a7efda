#pragma once
#include <chrono>

namespace Engine {

/// Real-time frame pacing for windowed runs: measures each frame and, when a target frame rate is set
/// (and vertical sync is off or cannot pace, as on a hidden window), sleeps out the rest of the frame.
class FrameClock {
public:
    FrameClock();
    /// Waits as the target frame rate asks, then returns the seconds since the previous call.
    double Tick(int targetFrameRate, bool vsyncPaces);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
};

}  // namespace Engine
