/*
 * Checks, frame by frame, how two components turn an enemy's look toward a target: one by the sign
 * of a sprite child's x scale, the other by rotating its own transform about the vertical axis.
 * Each test builds the enemy from inline JSON, hands it the shared target through SetTarget, calls
 * Initialize, and reads the transform after advancing frames. Moving the target changes nothing by
 * itself; the turn shows only once a frame has run.
 */
#include <gtest/gtest.h>

#include "Application/Utils/VisualsFlipper.h"
#include "Application/Utils/VisualsRotator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "support/EngineFixture.h"

using Application::Utils::VisualsFlipper;
using Application::Utils::VisualsRotator;
using Engine::GameObject;
using Engine::Vector3;

namespace {

class Visuals : public AqTest::EngineTest {
protected:
    GameObject* target = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        target = GameObject::Create("Target");
    }
    /// An enemy whose sprite child was authored mirrored (x scale -2).
    VisualsFlipper* Flipper() {
        // The component's reference uses the child's id "sprite", while SpriteScaleX looks the
        // same child up by its name "Sprite", so both must stay in step with the helpers.
        Engine::Template t("enemy.json", Engine::Json::parse(R"({
            "id": "enemy", "name": "Enemy",
            "components": [{"$type": "VisualsFlipper", "_visuals": {"$ref": "sprite", "component": "Transform"}}],
            "children": [{"id": "sprite", "name": "Sprite", "transform": {"scale": [-2, 1, 1]}}]
        })"));
        return Engine::Instantiate(t)->GetComponent<VisualsFlipper>();
    }
    float SpriteScaleX(VisualsFlipper* f) { return f->transform()->Find("Sprite")->localScale().x; }
};

TEST_F(Visuals, AFlipperMirrorsOnceWhenItsTargetCrossesToTheLeft) {
    VisualsFlipper* flipper = Flipper();
    flipper->SetTarget(target->transform());
    target->transform()->SetPosition({-3, 0, 0});
    Frames(2);
    EXPECT_FALSE(flipper->IsFacingLeft()) << "does nothing before Initialize";
    EXPECT_FLOAT_EQ(SpriteScaleX(flipper), -2.0f);

    // Initialize keeps the size of the scale and changes its sign only, -2 to 2, even though the
    // target already stands on the left. The flip to the left waits for the next frame.
    flipper->Initialize();
    EXPECT_FALSE(flipper->IsFacingLeft());
    EXPECT_FLOAT_EQ(SpriteScaleX(flipper), 2.0f) << "Initialize turns it right";
    Frames(1);
    EXPECT_TRUE(flipper->IsFacingLeft());
    EXPECT_FLOAT_EQ(SpriteScaleX(flipper), -2.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(SpriteScaleX(flipper), -2.0f) << "mirrored once, not every frame";
    target->transform()->SetPosition({0, 0, 5});
    Frames(1);
    EXPECT_FALSE(flipper->IsFacingLeft()) << "the same x turns it back right";
    EXPECT_FLOAT_EQ(SpriteScaleX(flipper), 2.0f);
}

TEST_F(Visuals, DisablingFreezesTheLookAndALostTargetStopsTheTurning) {
    VisualsFlipper* flipper = Flipper();
    flipper->SetTarget(target->transform());
    flipper->Initialize();
    // Disabled before the target moves, so the two frames that follow must leave the look alone.
    // Enable then needs one frame and no second Initialize.
    flipper->Disable();
    target->transform()->SetPosition({-3, 0, 0});
    Frames(2);
    EXPECT_FALSE(flipper->IsFacingLeft());
    flipper->Enable();
    Frames(1);
    EXPECT_TRUE(flipper->IsFacingLeft());

    // The capture starts before the target is destroyed, so an error logged by the destruction or
    // by the three frames after it is counted.
    Engine::Log::Capture capture;
    Engine::DestroyImmediate(target);
    Frames(3);
    EXPECT_TRUE(flipper->IsFacingLeft()) << "keeps its look";
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error), 0u);
}

TEST_F(Visuals, ARotatorTurnsItsLocalXAxisTowardTheTarget) {
    struct Case {
        const char* name;
        Vector3 targetAt;
    };
    const std::vector<Case> cases = {
        {"ahead", {0, 0, 5}},
        {"right", {5, 0, 0}},
        {"behind", {0, 0, -5}},
        {"left", {-5, 0, 0}},
        {"diagonal, higher up", {3, 4, -3}},
    };
    // At speed 100 a 1/60 s frame has a share of 100 / 60, more than the whole turn, so one frame
    // is enough to reach the goal in each case.
    Engine::Template t(
        "enemy.json",
        Engine::Json::parse(
            R"({"name": "Enemy", "transform": {"position": [0, 0, 0]}, "components": [{"$type": "VisualsRotator", "_rotationSpeed": 100}]})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rotator = Engine::Instantiate(t)->GetComponent<VisualsRotator>();
        rotator->SetTarget(target->transform());
        target->transform()->SetPosition(c.targetAt);
        rotator->Initialize();
        EXPECT_FALSE(rotator->IsFacingLeft());
        Frames(1);
        // The wanted axis drops the height: {3, 4, -3} becomes {3, 0, -3}, normalized to about
        // {0.707, 0, -0.707}.
        Vector3 want = Engine::Math::Normalized(Vector3(c.targetAt.x, 0, c.targetAt.z));
        Vector3 right = rotator->transform()->right();
        EXPECT_NEAR(right.x, want.x, 1e-4f);
        EXPECT_NEAR(right.y, 0.0f, 1e-4f) << "turns about the vertical axis only";
        EXPECT_NEAR(right.z, want.z, 1e-4f);
        Engine::DestroyImmediate(rotator->gameObject());
    }
}

TEST_F(Visuals, ARotatorEasesTowardItsGoalAndIgnoresATargetStraightAbove) {
    Engine::Template t(
        "enemy.json",
        Engine::Json::parse(
            R"({"name": "Enemy", "components": [{"$type": "VisualsRotator", "_rotationSpeed": 3}]})"));
    auto* rotator = Engine::Instantiate(t)->GetComponent<VisualsRotator>();
    rotator->SetTarget(target->transform());
    // Straight above leaves no horizontal direction to turn to, so the rotation must stay at
    // identity.
    target->transform()->SetPosition({0, 6, 0});
    rotator->Initialize();
    Frames(5);
    EXPECT_NEAR(Engine::Math::Angle(rotator->transform()->rotation(), Engine::Math::Identity()), 0.0f, 1e-3f);

    target->transform()->SetPosition({0, 0, 5});  // goal: a quarter turn
    Frames(1);
    float first = Engine::Math::Angle(rotator->transform()->rotation(), Engine::Math::Identity());
    EXPECT_NEAR(first, 90.0f * 3.0f / 60.0f, 0.1f) << "a frame's share of the turn: dt x speed";
    // The first frame covers 90 × 3 / 60 = 4.5 degrees, a twentieth of the turn. With a twentieth
    // of the rest taken in each of 180 frames, about 0.01 degrees remain, well within the
    // tolerance.
    Seconds(3);
    EXPECT_NEAR(rotator->transform()->right().z, 1.0f, 1e-3f);
}

}  // namespace
