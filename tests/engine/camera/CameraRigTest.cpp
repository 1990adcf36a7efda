/*
 * Checks that a camera with a CameraBrain takes its position from virtual cameras and impulses.
 * The fixture builds a hero, a virtual camera following it and a main camera; tests change these,
 * advance frames and compare the main camera with a framing worked out by hand. Camera positions
 * change when frames run, so each change needs at least one frame before it is checked.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

class CameraRigTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the objects below are created in the engine it
        // prepares.
        AqTest::EngineTest::SetUp();
        hero = GameObject::Create("Hero");
        GameObject* rig = GameObject::Create("HeroCamera");
        rig->transform()->SetEulerAngles({60, 0, 0});  // looking down at the arena
        vcam = rig->AddComponent<Engine::VirtualCamera>();
        vcam->SetFollow(hero->transform());
        vcam->SetCameraDistance(10);
        camera = GameObject::Create("Main Camera");
        brain = camera->AddComponent<Engine::CameraBrain>();
    }
    // The position the camera should reach without damping or shake: cameraDistance back from the
    // hero along the virtual camera's view direction. It is worked out on each call, so it follows
    // later moves of the hero and changes of distance.
    Vector3 Framing() const {
        return hero->transform()->position() - vcam->transform()->forward() * vcam->cameraDistance();
    }

    GameObject* hero = nullptr;
    GameObject* camera = nullptr;
    Engine::VirtualCamera* vcam = nullptr;
    Engine::CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, FramesTheTargetAtItsDistanceAndDampsItsMoves) {
    Frames(1);
    EXPECT_LT(glm::length(camera->transform()->position() - Framing()), 1e-4f)
        << "a new target is framed at once";
    EXPECT_EQ(brain->activeCamera(), vcam);
    hero->transform()->SetPosition({4, 0, 0});
    Frames(1);
    float gap = glm::length(camera->transform()->position() - Framing());
    // The hero moved 4 units, so a gap above 1 after one frame shows that the camera has not
    // jumped along.
    EXPECT_GT(gap, 1.0f) << "damped: the camera lags";
    Frames(60);  // the default damping closes 99% of a gap in 1 s
    // One percent of the 4 units is 0.04. The bound adds a little slack to that and comes to
    // 0.0414.
    EXPECT_LT(glm::length(camera->transform()->position() - Framing()), 0.04f * 1.01f + 1e-3f);

    vcam->SetDamping(Vector3(0));
    vcam->SetCameraDistance(15);  // read every frame
    Frames(1);
    EXPECT_LT(glm::length(camera->transform()->position() - Framing()), 1e-4f);
    EXPECT_NEAR(glm::length(camera->transform()->position() - hero->transform()->position()), 15.0f, 1e-4f);
}

TEST_F(CameraRigTest, ImpulsesShakeTheCameraAndDieAway) {
    // Without damping the framing is exact on each frame, so what remains of the difference is the
    // shake.
    vcam->SetDamping(Vector3(0));
    auto* source = GameObject::Create("Shake")->AddComponent<Engine::ImpulseSource>();
    Frames(1);
    source->GenerateImpulse(0.2f);
    float largest = 0;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        // The largest offset over 12 frames is kept, since the shake varies and a single frame
        // could catch it near zero.
        largest = std::max(largest, glm::length(brain->shakeOffset()));
        EXPECT_LE(glm::length(brain->shakeOffset()), 0.2f * 1.2f) << "bounded by the force";
    }
    EXPECT_GT(largest, 0.05f);
    Frames(20);  // past the impulse's 0.3 s
    EXPECT_EQ(brain->shakeOffset(), Vector3(0));
    // A finished impulse must also leave the rig's list, not just fade to zero, or the list would
    // grow with each shake.
    EXPECT_EQ(Engine::CameraRig::Find()->impulseCount(), 0u);
    EXPECT_LT(glm::length(camera->transform()->position() - Framing()), 1e-4f)
        << "back exactly on the framing";
}

TEST_F(CameraRigTest, BrainFollowsTheLiveCameraWithTheHighestPriority) {
    auto* other = GameObject::Create("Overview")->AddComponent<Engine::VirtualCamera>();
    other->transform()->SetPosition({0, 50, 0});
    other->SetPriority(20);
    Frames(1);
    EXPECT_EQ(brain->activeCamera(), other);
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 50, 0))
        << "without a target it stays where it stands";
    // An inactive object's camera no longer counts as live, so the brain falls back to the hero's
    // camera despite its lower priority.
    other->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->activeCamera(), vcam);
}

}  // namespace
