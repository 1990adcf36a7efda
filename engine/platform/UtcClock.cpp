/*
 * Reads the system clock unless an Override is alive; overrides form a stack through current_ and
 * previous_, so they must end in the reverse order of their making.
 */
#include "engine/platform/UtcClock.h"

#include <chrono>

namespace Engine {

int64_t UtcClock::NowUnixSeconds() {
    if (current_) return current_->seconds();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t UtcClock::NowTicks() {
    // An override of 1 second gives 621355968010000000.
    if (current_) return current_->seconds() * TicksPerSecond + TicksAtUnixEpoch;
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100 +
           TicksAtUnixEpoch;
}

UtcClock::Override::Override(int64_t seconds) : seconds_(seconds), previous_(current_) {
    current_ = this;
}

UtcClock::Override::~Override() {
    current_ = previous_;
}

}  // namespace Engine
