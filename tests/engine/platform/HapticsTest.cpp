/*
 * Two impulses take the counter from 0 to 2, and after the fixture's Restart() it must read 0
 * again.
 */
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "support/EngineFixture.h"

namespace {

class HapticsTest : public AqTest::EngineTest {};

TEST_F(HapticsTest, ImpulsesAreCountedPerRunAndNeedNoDevice) {
    EXPECT_EQ(Engine::Haptics::mediumImpulseCount(), 0u);
    Engine::Haptics::MediumImpulse();
    Engine::Haptics::MediumImpulse();
    EXPECT_EQ(Engine::Haptics::mediumImpulseCount(), 2u);
    Restart();
    EXPECT_EQ(Engine::Haptics::mediumImpulseCount(), 0u);
}

}  // namespace
