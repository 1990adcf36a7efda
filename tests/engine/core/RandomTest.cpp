/*
 * Checks that the shared generator repeats with its seed and keeps to its ranges, and that a
 * RandomStream draws apart from it.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"

namespace {

TEST(Random, SameSeedSameSequence) {
    Engine::Random::InitState(7);
    std::vector<float> a;
    for (int i = 0; i < 20; ++i) a.push_back(Engine::Random::Value());
    Engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a[size_t(i)], Engine::Random::Value());
}

TEST(Random, RangesKeepTheirBounds) {
    Engine::Random::InitState(1);
    bool sawMin = false, sawMaxMinusOne = false;
    // Enough draws to make both end values, 3 and 6, practically certain to turn up.
    for (int i = 0; i < 10000; ++i) {
        int v = Engine::Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        float f = Engine::Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        ASSERT_LE(glm::length(Engine::Random::InsideUnitCircle()), 1.0f);
        ASSERT_LE(glm::length(Engine::Random::InsideUnitSphere()), 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(Engine::Random::Range(5, 5), 5);
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(Engine::Random::Range(5, 2), 5);
}

TEST(Random, AStreamRepeatsWithTheSeedAndLeavesTheGameSequenceAlone) {
    auto draw = [](bool withStream) {
        Engine::Random::InitState(11);
        // Built after InitState and given no seed of its own, yet it must repeat when the same
        // seed is set again.
        Engine::RandomStream stream;
        std::vector<float> out;
        for (int i = 0; i < 10; ++i) {
            if (withStream) out.push_back(stream.Range(1.0f, 4.0f));
            out.push_back(Engine::Random::Value());
        }
        return out;
    };
    const std::vector<float> both = draw(true), gameOnly = draw(false);
    EXPECT_EQ(both, draw(true));
    for (size_t i = 0; i < gameOnly.size(); ++i) {
        // With the stream in use, its draws sit at even indexes and the game's at odd ones:
        // both[7] is the game's fourth value, gameOnly[3].
        EXPECT_EQ(both[2 * i + 1], gameOnly[i]);
        EXPECT_GE(both[2 * i], 1.0f);
        EXPECT_LE(both[2 * i], 4.0f);
    }
}

}  // namespace
