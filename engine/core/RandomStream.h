#pragma once
#include <cstdint>

#include "engine/core/Random.h"

namespace Engine {

/// A private random sequence (xorshift64*), seeded from the game's seed by Random::DeriveSeed: draws
/// from it leave the game's sequence alone, so presentation randomness (how long a screen waits) does
/// not change what the game rolls next, and a seeded run still repeats exactly.
class RandomStream {
public:
    RandomStream() : RandomStream(Random::DeriveSeed()) {}
    explicit RandomStream(uint64_t seed) : state_(seed ? seed : 1) {}

    /// Float in [0, 1].
    float Value() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return float(double((state_ * 0x2545F4914F6CDD1Dull) >> 40) / double((1ull << 24) - 1));
    }
    /// Float in [min, max], both ends inclusive.
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    uint64_t state_;
};

}  // namespace Engine
