#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

/// The one seedable random source of the game. Same seed, same calls, same numbers.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed() { return seed_; }
    /// Integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// Float in [min, max], both ends inclusive.
    static float Range(float min, float max);
    /// Float in [0, 1], both ends inclusive.
    static float Value();
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static uint32_t NextUInt();
    /// A seed for a private sequence (an effect's own rolls), derived from the game's seed without
    /// drawing from the game's sequence: the n-th call after InitState always gives the same seed.
    static uint64_t DeriveSeed();

private:
    static inline uint64_t seed_ = 0;
    static inline uint64_t derived_ = 0;
    static inline uint64_t state_[2] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull};
};

}  // namespace Engine
