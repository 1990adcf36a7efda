/*
 * Drives two kinds of hero movement and compares the order of their events with a text log. The
 * player's hero turns the joystick vector, read through its input component, into motion on the x
 * and z axes and into an arrow around it. The computer hero is given a target instead, lets a
 * navigation agent walk there and reports the arrival. In both, starts and stops are reported as
 * changes of state, while arrival is reported again on each frame spent at the target. Frames
 * advance at 60 per second, which the expected distances rely on.
 */
#include <gtest/gtest.h>

#include "Game/Unit/Hero/Input/DirectionArrow.h"
#include "Game/Unit/Hero/Input/InputMovement.h"
#include "Game/Unit/Hero/Input/Joystick.h"
#include "Game/Unit/Hero/Input/NavMeshAgentInput.h"
#include "Game/Unit/Hero/Input/NpcInputMovement.h"
#include "engine/navigation/NavMesh.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using namespace Game::Unit::Hero::Input;

// The movement and the arrow refer to the same input component on the hero, so one write to the
// joystick's vector steers both.
class MovementTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AqTest::Spawn(
            R"({"name": "HUD", "transform": {"$type": "RectTransform"}, "components": [{"$type": "Canvas"}],
                          "children": [{"$template": "templates/UI/Joystick.json"}]})");
        auto* hero = AqTest::Spawn(R"({"name": "Hero", "id": "hero", "layer": "Hero", "components": [
            {"$type": "CharacterBody", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
            {"$type": "VirtualJoystickInput", "_joystickDeadzone": 0.1},
            {"$type": "InputMovement", "_characterController": {"$ref": "hero", "component": "CharacterBody"},
             "_inputSystem": {"$ref": "hero", "component": "VirtualJoystickInput"}},
            {"$type": "DirectionArrow", "_inputSystem": {"$ref": "hero", "component": "VirtualJoystickInput"},
             "_directionArrow": {"$ref": "arrow"}, "_directionArrowRadius": 2}],
            "children": [{"id": "arrow", "name": "Arrow"}]})");
        movement = hero->GetComponent<InputMovement>();
        arrow = hero->GetComponent<DirectionArrow>();
        // The listeners append words with a trailing space, so one string comparison checks both
        // the number of events and their order.
        movement->OnMovementStarted.Add([this] { log += "start "; });
        movement->OnMovementStopped.Add([this] { log += "stop "; });
        movement->OnDirectionChanged.Add([this](float x) { lastDirection = x; });
        Frames(1);
        stick = Joystick::Instance();
    }
    InputMovement* movement = nullptr;
    DirectionArrow* arrow = nullptr;
    Joystick* stick = nullptr;
    std::string log;
    float lastDirection = 0;
};

TEST_F(MovementTest, AnyDeflectionPastTheDeadZoneRunsAtFullSpeed) {
    movement->Initialize(4);
    // Just past the dead zone of 0.1. A speed scaled by deflection would cover only 0.22 units in
    // the 30 frames, not 2.
    stick->InputVector = {0.11f, 0};
    Frames(30);
    EXPECT_NEAR(movement->transform()->position().x, 2.0f, 1e-3f)
        << "4 units/s for half a second, whatever the deflection";
    EXPECT_FLOAT_EQ(lastDirection, 0.11f) << "the raw horizontal input";
    // The stick's y axis drives the world's z axis. The vector goes from one direction to another
    // without passing through zero, so no stop comes between.
    stick->InputVector = {0, -1};
    Frames(30);
    EXPECT_NEAR(movement->transform()->position().z, -2.0f, 1e-3f);
    EXPECT_NEAR(movement->transform()->position().y, 0.0f, 1e-6f) << "no gravity";
    EXPECT_EQ(log, "start ") << "one start for a run that changes direction";
}

TEST_F(MovementTest, StartsAndStopsOnlyWithTheirEvents) {
    movement->Initialize(4);
    stick->InputVector = {0.1f, 0};  // exactly the dead zone: standing
    Frames(2);
    EXPECT_FALSE(movement->IsMoving());
    EXPECT_EQ(log, "");
    stick->InputVector = {0.5f, 0};
    Frames(1);
    EXPECT_TRUE(movement->IsMoving());
    movement->Disable();
    EXPECT_EQ(log, "start stop ") << "disabling a moving hero reports its stop first";
    // The stick is still deflected during these frames, so only the disabled state keeps the hero
    // from starting again.
    Frames(3);
    EXPECT_EQ(log, "start stop ");
    const float x = movement->transform()->position().x;
    Frames(3);
    EXPECT_EQ(movement->transform()->position().x, x) << "a disabled movement stays";
    // The deflection of 0.5 was never taken back, so the first frame after enabling starts a new
    // run without fresh input.
    movement->Enable();
    Frames(1);
    stick->Hide();  // the input is zeroed at once; the moving hero reports its stop on the next frame
    EXPECT_EQ(log, "start stop start ");
    Frames(1);
    EXPECT_EQ(log, "start stop start stop ");
    // The hero already stands, so neither call may add a second stop to the log.
    movement->StopMovement();
    movement->Disable();
    EXPECT_EQ(log, "start stop start stop ");
}

TEST_F(MovementTest, TheArrowFollowsTheDeflectionAndHidesWithoutInput) {
    // A speed of 0 keeps the hero at the origin, so the arrow's world position equals its offset
    // from the hero.
    movement->Initialize(0);
    arrow->Initialize();
    Engine::GameObject* a = arrow->Arrow();
    EXPECT_FALSE(a->activeSelf());
    // The length is 0.5 and the direction {0.6, 0.8}; times the radius 2 and the deflection 0.5
    // this gives {0.6, 0.8}, with the stick's y on the z axis.
    stick->InputVector = {0.3f, 0.4f};
    Frames(1);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_NEAR(a->transform()->position().x, 0.6f, 1e-5f) << "direction × radius × deflection";
    EXPECT_NEAR(a->transform()->position().z, 0.8f, 1e-5f);
    stick->InputVector = {0.05f, 0};  // inside the dead zone
    Frames(1);
    EXPECT_FALSE(a->activeSelf());
    // The arrow is hidden when it is disabled, so the full deflection that follows would show it
    // if it still updated.
    arrow->Disable();
    stick->InputVector = {1, 0};
    Frames(1);
    EXPECT_FALSE(a->activeSelf()) << "a disabled arrow keeps its state";
}

// The navigation mesh has to exist before the agent is spawned on it, so SetUp builds the floor,
// then the mesh, then the hero.
class NpcMovementTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The box is 1 high and centred at -0.5, which puts the walkable surface at y = 0, where
        // the hero stands.
        AqTest::Spawn(R"({"name": "Floor", "layer": "Walkable", "static": true,
            "components": [{"$type": "BoxCollider", "_center": [0, -0.5, 0], "_size": [30, 1, 30]}, {"$type": "NavMeshSurface"}]})");
        Engine::NavMesh::Build();
        auto* hero = AqTest::Spawn(R"({"name": "Npc", "id": "npc", "components": [
            {"$type": "NavMeshAgent", "_agentTypeID": 0, "_speed": 4, "_acceleration": 40, "_updateRotation": false},
            {"$type": "NpcInputMovement", "_navMeshAgent": {"$ref": "npc", "component": "NavMeshAgent"}},
            {"$type": "NavMeshAgentInput", "_navMeshAgent": {"$ref": "npc", "component": "NavMeshAgent"}}]})");
        movement = hero->GetComponent<NpcInputMovement>();
        source = hero->GetComponent<NavMeshAgentInput>();
        movement->OnMovementStarted.Add([this] { log += "start "; });
        movement->OnMovementStopped.Add([this] { log += "stop "; });
        movement->OnDestinationReached.Add([this] { log += "reached "; });
        // Differs from the agent's own speed of 4, so a later reading of 5 shows that the movement
        // has set it.
        movement->Initialize(5);
        Frames(1);
        log.clear();  // standing on its first target, the origin, it has arrived there
    }
    NpcInputMovement* movement = nullptr;
    NavMeshAgentInput* source = nullptr;
    std::string log;
};

TEST_F(NpcMovementTest, ArrivalIsHorizontalAndRepeatsEveryFrameWhileThere) {
    // The horizontal distance is the root of 0.09 + 0.04, about 0.36, which is inside the arrival
    // radius; the 5 units of height are dropped because the target is put at the hero's own
    // height. The start is reported inside the call, the arrival not before the next frame.
    movement->MoveTowards({0.3f, 5, 0.2f});  // within 0.5, far above: still counts
    EXPECT_EQ(log, "start ");
    EXPECT_EQ(movement->TargetPosition().y, movement->transform()->position().y)
        << "at the hero's own height";
    Frames(1);
    EXPECT_EQ(log, "start stop reached ");
    Frames(2);
    EXPECT_EQ(log, "start stop reached reached reached ") << "until a listener stops listening";
}

TEST_F(NpcMovementTest, WalksTheAgentToItsTargetAndStopsThere) {
    movement->MoveTowards({6, 0, 0});
    EXPECT_FLOAT_EQ(movement->agent()->speed(), 5);
    Frames(10);
    EXPECT_EQ(log, "start ");
    const Vector2 heading = source->InputVector();
    EXPECT_GT(heading.x, 0.5f) << "its visuals read where the agent goes";
    EXPECT_LE(glm::length(heading), 1.0f + 1e-5f);
    // Two seconds at 5 units per second would cover 10 units, more than enough for the 6 to the
    // target even with the time to speed up.
    Frames(120);
    // The first 19 characters are exactly these three words with their spaces. What follows is a
    // run of further arrivals whose number depends on the walking time, so it is not compared.
    EXPECT_EQ(log.substr(0, 19), "start stop reached ");
    EXPECT_LT(std::abs(movement->transform()->position().x - 6), 0.5f);
    log.clear();
    // The hero has already stopped, so no second stop is logged; its target becomes the place
    // where it stands, which is why the next frame reports an arrival.
    movement->StopMoving();
    EXPECT_EQ(movement->agent()->speed(), 0);
    Frames(1);
    EXPECT_EQ(log, "reached ") << "stopped, it stands on its own target";
    Frames(30);
    EXPECT_EQ(source->InputVector(), Vector2(0.0f)) << "a standing agent gives no direction";
}

TEST_F(NpcMovementTest, ADisabledMovementOnlyReportsTheStop) {
    movement->MoveTowards({6, 0, 0});
    // No frame has run since the target was set, so both the start and the stop are reported
    // directly by the calls.
    movement->Disable();
    EXPECT_EQ(log, "start stop ");
    Frames(2);
    EXPECT_EQ(log, "start stop ") << "no arrival notices while disabled";
}

}  // namespace
