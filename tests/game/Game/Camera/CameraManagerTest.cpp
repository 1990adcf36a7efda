/*
 * Checks that the hero camera eases over 1.5 s to a multiple of its authored distance, and that a
 * medium shake yields one small impulse. SetUp spawns the managers with their camera and runs a
 * frame before fetching the instance. The tests then request a change, advance game time and read
 * the distance from the virtual camera itself. A multiplier applies to the authored 12, not to the
 * current distance.
 */
#include <gtest/gtest.h>

#include "Game/Camera/CameraManager.h"
#include "Game/Camera/ShakeManager.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Time.h"
#include "engine/serialize/Instantiate.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using Game::Camera::CameraManager;

class CameraManagerTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        AqTest::EngineTest::SetUp();
        AqTest::Spawn(R"({
            "name": "Managers", "id": "root",
            "components": [{"$type": "CameraManager", "_heroCamera": {"$ref": "vcam", "component": "VirtualCamera"}},
                           {"$type": "ShakeManager", "_impulseSource": {"$ref": "root", "component": "ImpulseSource"}},
                           {"$type": "ImpulseSource"}],
            "children": [{"id": "vcam", "name": "HeroCamera",
                          "components": [{"$type": "VirtualCamera", "_cameraDistance": 12}]}]})",
                      "arena camera");
        Frames(1);  // the managers start
        manager = CameraManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    float Distance() const { return manager->HeroCamera()->cameraDistance(); }
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, EasesLinearlyToTheEditorDistanceTimesTheMultiplier) {
    EXPECT_EQ(manager->originalCameraDistance(), 12);
    manager->ChangeCameraDistance(1.5f);  // 12 -> 18 over 1.5 s
    // Half of 1.5 s gives 12 + 6 / 2 = 15. The tolerance of 0.15 leaves room for a frame or two,
    // each worth 6 / 90, about 0.07.
    Seconds(0.75);
    EXPECT_NEAR(Distance(), 15.0f, 0.15f);
    Seconds(0.8);
    EXPECT_EQ(Distance(), 18.0f) << "the last step sets exactly the target";
    EXPECT_EQ(manager->targetCameraDistance(), 18.0f);

    manager->ChangeCameraDistance(1.0f);  // back to the editor distance from wherever it is
    Seconds(1.6);
    EXPECT_EQ(Distance(), 12.0f);
}

TEST_F(CameraManagerTest, OverlappingChangesBothWriteAndTheLaterOneWins) {
    manager->ChangeCameraDistance(2.0f);  // 12 -> 24
    Seconds(0.5);
    float reached = Distance();
    EXPECT_GT(reached, 12.0f);
    EXPECT_LT(reached, 24.0f);
    manager->ChangeCameraDistance(3.0f);  // from where it is to 36
    // A third of the second ease: from about 16 toward 36 gives roughly 22.7. The first change
    // alone would stand near 20 by now, so the 0.3 tolerance tells the two apart.
    Seconds(0.5);
    float afterOne = Distance();
    EXPECT_NEAR(afterOne, reached + (36.0f - reached) / 3.0f, 0.3f) << "the later routine's value shows";
    Seconds(0.55);  // the first change has run its 1.5 s
    Seconds(0.5);   // the second one's 1.5 s are over too
    EXPECT_EQ(Distance(), 36.0f);
    Frames(30);
    EXPECT_EQ(Distance(), 36.0f) << "nothing writes after both ended";
}

TEST_F(CameraManagerTest, AFrameLongerThanTheEaseCompletesItInOneStep) {
    Engine::Time::SetTimeScale(120.0f);  // a 1/60 s frame becomes 2 s of game time
    manager->ChangeCameraDistance(0.5f);
    Frames(1);
    EXPECT_EQ(Distance(), 6.0f);
    // The scale is set through a static call and not on the fixture, so the test puts it back
    // itself.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(CameraManagerTest, MediumShakeIsOneImpulseOfForcePointTwo) {
    auto* shake = Game::Camera::ShakeManager::Instance();
    ASSERT_NE(shake, nullptr);
    shake->MediumShake();
    auto* rig = Engine::CameraRig::Find();
    ASSERT_EQ(rig->impulseCount(), 1u);
    float largest = 0;
    // The impulse varies over time, so the largest of ten frames is kept and compared with a band
    // around the force of 0.2, from 0.1 to 0.24.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        largest = std::max(largest, glm::length(rig->ImpulseAt(Engine::Time::timeAsDouble())));
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_LT(largest, 0.2f * 1.2f);
}

}  // namespace
