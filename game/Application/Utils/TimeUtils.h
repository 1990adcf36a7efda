#pragma once

namespace Application::Utils {

/// Waits of the energy refill.
class TimeUtils {
public:
    static constexpr int SecondsInHour = 3600;
    /// Hours until `current` reaches its next whole unit at `regenRate` units per hour.
    static float TimeToGetNextInHours(float current, float regenRate);
    static float TimeToGetNextInSeconds(float current, float regenRate);
};

}  // namespace Application::Utils
