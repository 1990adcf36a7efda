/*
 * Computes the refill wait as the part missing up to the next whole unit, divided by the rate.
 */
#include "Application/Utils/TimeUtils.h"

#include <cmath>

namespace Application::Utils {

float TimeUtils::TimeToGetNextInHours(float current, float regenRate) {
    // With current 2.25 and rate 0.5 this is (2 - 2.25 + 1) / 0.5 = 1.5 hours; a whole current
    // waits for one full unit. The rate must not be zero.
    return (std::floor(current) - current + 1) / regenRate;
}

float TimeUtils::TimeToGetNextInSeconds(float current, float regenRate) {
    return TimeToGetNextInHours(current, regenRate) * float(SecondsInHour);
}

}  // namespace Application::Utils
