/*
 * Generates a repeatable number sequence from one seed. Each draw goes through NextUInt, which
 * advances the shared static state, so an added or removed call shifts the later results.
 * DeriveSeed uses its own counter and leaves that state alone.
 */
#include "engine/core/Random.h"

namespace Engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::InitState(uint64_t seed) {
    seed_ = seed;
    derived_ = 0;
    uint64_t x = seed;
    state_[0] = SplitMix(x);
    state_[1] = SplitMix(x);
    // An all-zero state would stay zero through the shifts and xors, yielding only zeros.
    if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;
}

uint32_t Random::NextUInt() {
    // xoroshiro128+ ; the high bits are the good ones.
    uint64_t s0 = state_[0], s1 = state_[1];
    uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    state_[1] = Rotl(s1, 37);
    return uint32_t(result >> 32);
}

uint64_t Random::DeriveSeed() {
    uint64_t x = seed_ ^ (++derived_ * 0xD1B54A32D192ED03ull);
    return SplitMix(x);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Scales the 32-bit draw by the span and keeps the upper half: for Range(0, 6), a draw of 2^31
    // gives 3 and the largest gives 5.
    return int(int64_t(min) + int64_t((uint64_t(NextUInt()) * span) >> 32));
}

float Random::Value() {
    return float(double(NextUInt()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting points outside the circle keeps the density even, at the cost of a varying
        // number of draws.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        float sq = glm::dot(p, p);
        if (sq > 1e-6f) return p / std::sqrt(sq);
    }
}

}  // namespace Engine
