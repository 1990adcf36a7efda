#include "engine/platform/FrameClock.h"

#include <thread>

namespace Engine {

FrameClock::FrameClock() : last_(Clock::now()) {}

double FrameClock::Tick(int targetFrameRate, bool vsyncPaces) {
    auto now = Clock::now();
    if (targetFrameRate > 0 && !vsyncPaces) {
        auto frame =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        auto due = last_ + frame;
        if (now < due) {
            std::this_thread::sleep_until(due);
            now = Clock::now();
        }
    } else if (!vsyncPaces) {
        // Unpaced: still yield a little so a hidden window does not spin a core flat out.
        auto minimum = last_ + std::chrono::milliseconds(1);
        if (now < minimum) {
            std::this_thread::sleep_until(minimum);
            now = Clock::now();
        }
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
}

}  // namespace Engine
