#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

/// The wall clock for saved timestamps: whole seconds since 1970-01-01 UTC. Tests replace it with
/// UtcClock::Override so time-based rules (energy refill) can be stepped exactly.
class UtcClock {
public:
    static int64_t NowUnixSeconds();
    /// 100-nanosecond ticks since 0001-01-01 00:00 UTC (proleptic Gregorian): Unix time in ns / 100
    /// + TicksAtUnixEpoch. Under an override, the override's whole second.
    static int64_t NowTicks();
    static constexpr int64_t TicksAtUnixEpoch = 621355968000000000;
    static constexpr int64_t TicksPerSecond = 10000000;

    /// While alive, NowUnixSeconds() answers `seconds` (moved by Set and Advance). Overrides nest; the
    /// newest wins and the previous one returns when it ends.
    class Override {
    public:
        explicit Override(int64_t seconds);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;
        void Set(int64_t seconds) { seconds_ = seconds; }
        void Advance(int64_t seconds) { seconds_ += seconds; }
        int64_t seconds() const { return seconds_; }

    private:
        int64_t seconds_;
        Override* previous_;
    };

private:
    static inline Override* current_ = nullptr;
};

}  // namespace Engine
