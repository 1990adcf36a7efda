/*
 * Steps an Animator frame by frame through a small unit controller and checks its triggers, poses,
 * events, blending and resets, then feeds broken controllers to the loader and checks the
 * messages. The fixture builds a unit with a child model, and a receiver on the unit records each
 * event with its frame number. A test usually sets a parameter, steps with Frames, then reads the
 * state, the model's pose or the recorded calls. Frame counts rest on 60 steps a second: 30 frames
 * are half of Idle's one-second clip, and all of Hit's.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/IColored.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/TypeRegistry.h"
#include "support/EngineFixture.h"
#include "support/Tint.h"

namespace AnimTest {

/// Counts the animation events it receives; `onHit` lets a test act inside one.
class Receiver : public Engine::Behaviour {
    // The listed names are those the clips' events give as their Function, which is how an event
    // reaches a handler here.
    AQ_COMPONENT(Receiver, Engine::Behaviour)
    AQ_METHODS(OnStart, OnMiddle, OnEnd, OnHitEnd)
public:
    std::vector<std::pair<std::string, uint64_t>> calls;  // name, frame
    // Called from OnEnd alone, after the call has been recorded; left empty, it does nothing.
    std::function<void()> onEnd;
    void OnStart() { Note("OnStart"); }
    void OnMiddle() { Note("OnMiddle"); }
    void OnEnd() {
        Note("OnEnd");
        if (onEnd) onEnd();
    }
    void OnHitEnd() { Note("OnHitEnd"); }
    // Drops the frame numbers, for tests that ask only which events fired and in what order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.first);
        return out;
    }

private:
    // The frame is read at the moment of the call, so a test can measure an event against the
    // frame in which its state was entered.
    void Note(const char* name) { calls.emplace_back(name, Engine::Time::frameCount()); }
};
AQ_REGISTER_COMPONENT(AnimTest::Receiver)

}  // namespace AnimTest

namespace {

using AnimTest::Receiver;
using Engine::Animator;
using Engine::GameObject;
using Engine::Json;

// Idle (loops, 1 s) -> Hit on the trigger (0.5 s, events at 0 and 1) -> back to Idle at its end.
// Die on a trigger from any state: 1 s, sinks and fades, event at the end.
const char* UnitController = R"({
  "$type": "AnimatorController",
  "Parameters": [{"Name": "Hit", "Type": "Trigger"}, {"Name": "Die", "Type": "Trigger"},
                 {"Name": "Run", "Type": "Bool"}, {"Name": "Level", "Type": "Int", "Default": 2}],
  "DefaultState": "Idle",
  "States": [
    {"Name": "Idle", "Clip": {"$type": "AnimationClip", "Duration": 1, "Loop": true,
       "Channels": [{"Path": "Model", "Property": "LocalPosition.y", "Keys": [[0, 0], [0.5, 0.2], [1, 0]]}],
       "Events": [{"Time": 0.5, "Function": "OnMiddle"}]}},
    {"Name": "Run", "Clip": {"$type": "AnimationClip", "Duration": 0.5, "Loop": true}},
    {"Name": "Hit", "Clip": {"$type": "AnimationClip", "Duration": 0.5,
       "Channels": [{"Path": "Model", "Property": "LocalScale", "Keys": [[0, [1, 1, 1]], [0.25, [1.2, 0.8, 1.2]], [0.5, [1, 1, 1]]]}],
       "Events": [{"Time": 0, "Function": "OnStart"}, {"Time": 1, "Function": "OnHitEnd"}]}},
    {"Name": "Die", "Clip": {"$type": "AnimationClip", "Duration": 1,
       "Channels": [{"Path": "Model", "Property": "LocalPosition.y", "Keys": [[0, 0], [1, -1]]},
                    {"Path": "Model", "Property": "Opacity", "Keys": [[0, 1], [1, 0]]}],
       "Events": [{"Time": 1, "Function": "OnEnd"}]}}
  ],
  "Transitions": [
    {"From": "Any", "To": "Die", "Conditions": [{"Parameter": "Die"}], "CanTransitionToSelf": false},
    {"From": "Idle", "To": "Hit", "Conditions": [{"Parameter": "Hit"}]},
    {"From": "Idle", "To": "Run", "Conditions": [{"Parameter": "Run", "Mode": "If"}]},
    {"From": "Run", "To": "Idle", "Conditions": [{"Parameter": "Run", "Mode": "IfNot"}]},
    {"From": "Hit", "To": "Idle", "HasExitTime": true, "ExitTime": 1}
  ]
})";

// Gives each test a new unit that has the controller set and has not been stepped yet, so a test
// starts at time 0 of Idle.
class AnimatorTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        AqTest::EngineTest::SetUp();
        controller = Engine::AssetDatabase::Current().FromJson<Engine::AnimatorController>(
            Json::parse(UnitController), "Unit");
        unit = GameObject::Create("Unit");
        // The name matters: the clips' channels find the child by the path "Model".
        model = GameObject::Create("Model", unit->transform());
        // Holds the colour whose alpha the Opacity channel of Die drives, so the fade can be read
        // back.
        tint = model->AddComponent<AqTest::Tint>();
        receiver = unit->AddComponent<Receiver>();
        animator = unit->AddComponent<Animator>();
        animator->SetController(controller);
    }
    bool InState(const char* name) const {
        return animator->GetCurrentAnimatorStateInfo().IsName(Animator::StringToHash(name));
    }

    std::shared_ptr<Engine::AnimatorController> controller;
    GameObject* unit = nullptr;
    GameObject* model = nullptr;
    AqTest::Tint* tint = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerStaysLatchedUntilATransitionConsumesItAndResetClearsIt) {
    // Die may not restart itself, so a second Die trigger stays latched while the state plays.
    animator->SetTrigger("Die");
    // One step is enough to take the transition and clear the trigger, since the one to Die starts
    // from any state and has no exit time to wait for.
    Frames(1);
    EXPECT_TRUE(InState("Die"));
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Die"))) << "consumed by the transition";
    animator->SetTrigger("Die");
    Frames(5);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Die"))) << "no transition tests it in Die";
    animator->ResetTrigger("Die");
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Die")));

    // A trigger set while no transition can take it waits for one that can.
    animator->Rebind();
    // Run can be entered only from Idle, and Die has no transition out, so the Rebind before this
    // is what makes the second half possible.
    animator->SetBool("Run", true);
    Frames(1);
    ASSERT_TRUE(InState("Run"));
    animator->SetTrigger("Hit");
    Frames(3);
    EXPECT_TRUE(InState("Run")) << "Run has no way to Hit";
    animator->SetBool("Run", false);
    // The trigger is still latched, yet this step only goes from Run to Idle: one step takes one
    // transition, and Hit follows in the next.
    Frames(1);
    EXPECT_TRUE(InState("Idle"));
    Frames(1);
    EXPECT_TRUE(InState("Hit")) << "the latched trigger fires from Idle";
}

TEST_F(AnimatorTest, ClipsDriveChildPoseAndColourAndUndrivenPropertiesReturnToRest) {
    Frames(30);  // half of Idle's loop
    // Frame 30 is 0.5 s, the time of Idle's middle key, which puts y at 0.2.
    EXPECT_NEAR(model->transform()->localPosition().y, 0.2f, 0.01f);
    animator->SetTrigger("Hit");
    Frames(1);
    ASSERT_TRUE(InState("Hit"));
    EXPECT_NEAR(model->transform()->localPosition().y, 0.0f, 1e-6f) << "Hit does not drive it: back to rest";
    Frames(15);  // 0.25 s into Hit: the squash
    EXPECT_NEAR(model->transform()->localScale().x, 1.2f, 0.01f);
    EXPECT_NEAR(model->transform()->localScale().y, 0.8f, 0.01f);
    // Hit is only halfway through, so Die is taken straight from it, without a return to Idle.
    animator->SetTrigger("Die");
    // One frame enters Die at time 0 and 60 more play its one second, which lands on the last
    // keys: y at -1 and opacity at 0.
    Frames(61);
    EXPECT_NEAR(model->transform()->localPosition().y, -1.0f, 1e-5f);
    EXPECT_NEAR(tint->color.a, 0.0f, 1e-5f);
    EXPECT_EQ(tint->color.r, 1.0f) << "only the alpha is driven";
    animator->Rebind();
    EXPECT_EQ(model->transform()->localPosition().y, 0.0f) << "Rebind restores the bound pose";
    EXPECT_EQ(tint->color.a, 1.0f);
    EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirNormalisedTimesAndNotAtSpeedZero) {
    animator->SetTrigger("Hit");
    Frames(1);  // enters Hit at time 0
    const uint64_t entered = Engine::Time::frameCount();
    Frames(40);  // Hit lasts 30 frames, then back to Idle
    // OnMiddle is missing because Idle gets only about ten frames after Hit ends, and its event
    // lies 30 frames in.
    ASSERT_EQ(receiver->Names(), (std::vector<std::string>{"OnStart", "OnHitEnd"}));
    EXPECT_EQ(receiver->calls[0].second, entered + 1)
        << "the start event fires on the first step of the state";
    // Event times are fractions of the clip, so 1 means 0.5 s in Hit. Entry leaves the state at
    // time 0, and 30 steps of 1/60 s then reach the end.
    EXPECT_EQ(receiver->calls[1].second, entered + 30)
        << "the end event fires on the frame that reaches the end";
    EXPECT_TRUE(InState("Idle"));

    receiver->calls.clear();
    animator->SetSpeed(0);
    // Idle to Hit has a condition but no exit time, so it can be taken although no clip time
    // passes. Hit to Idle waits for an exit time, so the unit then stays in Hit for all 120
    // frames.
    animator->SetTrigger("Hit");
    Frames(120);
    EXPECT_TRUE(InState("Hit")) << "transitions still follow their conditions";
    EXPECT_TRUE(receiver->calls.empty()) << "a frozen clip fires nothing";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    // The start event was held back, not lost: time is still 0, so the first step at normal speed
    // passes it and fires it.
    animator->SetSpeed(1);
    Frames(1);
    EXPECT_EQ(receiver->Names(), (std::vector<std::string>{"OnStart"}));
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventOncePerLoop) {
    // The event comes round at 0.5, 1.5 and 2.5 s, that is at frames 30, 90 and 150. The third is
    // counted only if a step that just reaches an event's time also fires it.
    Frames(150);  // 2.5 loops of Idle
    EXPECT_EQ(receiver->Names(), (std::vector<std::string>{"OnMiddle", "OnMiddle", "OnMiddle"}));
}

TEST_F(AnimatorTest, HandlerThatDeactivatesTheObjectStopsTheAnimatorCleanly) {
    // The handler runs in the middle of the Animator's own step, so the object goes inactive while
    // that step is still under way.
    receiver->onEnd = [this] { unit->SetActive(false); };
    animator->SetTrigger("Die");
    // Die is entered after one frame and ends 60 later, so these 70 run past the event and would
    // show a second call.
    Frames(70);
    EXPECT_EQ(receiver->Names(), (std::vector<std::string>{"OnEnd"}));
    EXPECT_FALSE(unit->activeSelf());
    // No frame runs between this and the state check, so switching off and on must by itself bring
    // back the default state.
    unit->SetActive(true);
    EXPECT_TRUE(InState("Idle")) << "back in the default state";
    Frames(1);
    // The step just taken may already have lifted the model a little along Idle's clip, hence the
    // tolerance.
    EXPECT_NEAR(model->transform()->localPosition().y, 0.0f, 0.01f) << "the Idle pose, not the sunk one";
}

TEST_F(AnimatorTest, InactiveObjectIgnoresCallsAndStartsInItsDefaultStateWithParametersReset) {
    // 7 differs from the controller's default of 2, so the last check can tell a reset value from
    // a kept one.
    animator->SetInteger("Level", 7);
    animator->SetTrigger("Die");
    Frames(10);
    ASSERT_TRUE(InState("Die"));
    unit->SetActive(false);
    // Each of these calls would show if it got through: Play would leave the unit in Die, and Hit
    // or Run would take it out of Idle during the five frames at the end.
    animator->SetTrigger("Hit");
    animator->SetBool("Run", true);
    animator->Play("Die");
    unit->SetActive(true);
    EXPECT_TRUE(InState("Idle"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Hit")))
        << "the trigger set while inactive was dropped";
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Run")));
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Level")), 2)
        << "parameters are back to their defaults";
    Frames(5);
    EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesItsPoseAndKeepsItsState) {
    Frames(15);
    float y = model->transform()->localPosition().y;
    animator->SetEnabled(false);
    Frames(20);
    // Exact equality is meant: a disabled Animator must not write the pose at all, not even a
    // nearby value.
    EXPECT_EQ(model->transform()->localPosition().y, y);
    animator->SetEnabled(true);
    // The 15 frames before the switch are 0.25 of Idle's loop. Had the 20 disabled frames counted,
    // the time would be 35/60, about 0.58.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-4f)
        << "switching the component keeps the state";
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndItsEventsFromTimeZeroFireAsItPlays) {
    // Ten frames stop short of Idle's own event at frame 30, so any call recorded below comes from
    // Play.
    Frames(10);
    animator->Play("Hit", -1, 0.0f);
    EXPECT_TRUE(InState("Hit"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_TRUE(receiver->calls.empty()) << "nothing fires inside Play";
    Frames(1);
    EXPECT_EQ(receiver->Names(), (std::vector<std::string>{"OnStart"}));
    animator->Play("Hit", -1, 0.0f);
    Frames(1);
    EXPECT_EQ(receiver->Names(), (std::vector<std::string>{"OnStart", "OnStart"})) << "replaying restarts it";

    Engine::Log::Capture capture;
    // An unknown name logs one warning and leaves the current state playing.
    animator->Play("Nowhere");
    EXPECT_EQ(capture.Count(Engine::Log::Level::Warning, "no state"), 1u);
    EXPECT_TRUE(InState("Hit"));
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheCurrentPoseOverItsDuration) {
    auto json = Json::parse(UnitController);
    // The transition is picked by its position in UnitController, so reordering that list would
    // put the duration on another one.
    json["Transitions"][1]["Duration"] = 0.1;  // Idle -> Hit over 6 frames
    animator->SetController(
        Engine::AssetDatabase::Current().FromJson<Engine::AnimatorController>(json, "Blend"));
    Frames(30);
    float from = model->transform()->localPosition().y;  // ~0.2 at Idle's middle
    animator->SetTrigger("Hit");
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    Frames(2);
    // Read partway through the blend, y must lie strictly between Idle's height and 0. A hard
    // switch to Hit would already give 0.
    float mid = model->transform()->localPosition().y;
    EXPECT_LT(mid, from);
    EXPECT_GT(mid, 0.0f);
    // Eight frames after the trigger the six-frame blend is over, so y, which Hit does not drive,
    // is back at its rest value.
    Frames(5);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(model->transform()->localPosition().y, 0.0f);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsAnErrorNamingTheController) {
    Engine::DestroyImmediate(receiver);
    Engine::Log::Capture capture;
    animator->SetTrigger("Hit");
    // These frames cover the entry, the step that fires OnStart and one spare, and stop long
    // before OnHitEnd.
    Frames(3);
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "'OnStart' of state 'Hit' has no receiver"), 1u);
}

// Uses the base fixture without a unit, since these controllers must be rejected while loading,
// before anything could play them.
class AnimatorContent : public AqTest::EngineTest {};

TEST_F(AnimatorContent, BadControllersNameTheFieldAndTheRule) {
    struct Case {
        const char* edit;  // JSON merge patch applied to a good controller
        // A part of the message: the path of the field, the words of the rule, or both.
        const char* expected;
    };
    const Case cases[] = {
        {R"({"DefaultState": "Sleep"})", "DefaultState: no state is named 'Sleep'"},
        {R"({"Transitions": [{"From": "Idle", "To": "Fly", "Conditions": [{"Parameter": "Go"}]}]})",
         "Transitions/0/To"},
        {R"({"Transitions": [{"From": "Idle", "To": "Idle", "Conditions": [{"Parameter": "Nope"}]}]})",
         "no parameter is named 'Nope'"},
        {R"({"Transitions": [{"From": "Idle", "To": "Idle", "Conditions": [{"Parameter": "Go", "Mode": "Greater"}]}]})",
         "Greater does not apply to a Trigger"},
        {R"({"Transitions": [{"From": "Idle", "To": "Idle"}]})", "needs conditions or an exit time"},
        {R"({"States": [{"Name": "Idle", "Clip": {"$type": "AnimationClip", "Duration": 0}}]})",
         "Duration: must be above 0"},
        {R"({"States": [{"Name": "Idle", "Clip": {"$type": "AnimationClip", "Loop": true}}]})",
         "animations/Bad.json: /States/0/Clip/Duration: missing: every AnimationClip names it"},
        {R"({"States": [{"Name": "Idle", "Clip": {"$type": "AnimationClip", "Duration": 1, "Channels": [{"Property": "LocalScale", "Keys": [[0, 1]]}]}}]})",
         "needs 3 value(s) for LocalScale"},
        {R"({"States": [{"Name": "Idle", "Clip": {"$type": "AnimationClip", "Duration": 1, "Channels": [{"Property": "Size", "Keys": [[0, 1]]}]}}]})",
         "found 'Size'"},
        {R"({"States": [{"Name": "Idle", "Clip": {"$type": "AnimationClip", "Duration": 1, "Channels": [{"Property": "Opacity", "Keys": [[0.5, 1], [0.2, 0]]}]}}]})",
         "times must increase"},
        {R"({"States": [{"Name": "Idle", "Clip": {"$type": "AnimationClip", "Duration": 1, "Events": [{"Time": 2, "Function": "F"}]}}]})",
         "Events/0/Time: must lie in 0..1"},
    };
    for (const Case& c : cases) {
        // Valid as it stands, so a rejection comes from the edit. Go names no type and counts as a
        // trigger, which the Greater row relies on.
        Json j = Json::parse(R"({"$type": "AnimatorController", "Parameters": [{"Name": "Go"}],
                                 "States": [{"Name": "Idle"}], "DefaultState": "Idle"})");
        // A merge patch replaces an array whole and keeps the keys it does not name, so an edit of
        // States or Transitions has to spell out its full list.
        j.merge_patch(Json::parse(c.edit));
        try {
            Engine::AssetDatabase::Current().FromJson<Engine::AnimatorController>(j, "animations/Bad.json");
            // Reached only if loading did not throw; it prints the edit, since the rows carry no
            // names.
            ADD_FAILURE() << "accepted: " << c.edit;
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // The loader is given only this name for the JSON, and each message must repeat it so
            // that an author can find the file.
            EXPECT_NE(std::string(e.what()).find("animations/Bad.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
