/*
 * Feeds queued finger events into a HUD with a joystick and a leave button, then checks the input
 * vector, the knob position and which finger is tracked. Offsets travel in pixels from the
 * finger-down point, are divided by the 75-pixel reach to give the input vector, and are shown by
 * the knob in canvas units, twice the pixel values at this scale. An event takes effect only once
 * a frame has run, so the fixture pairs the two. The last test bypasses fingers and writes the
 * joystick's vector directly, to see what a hero's input component reads from it.
 */
#include <gtest/gtest.h>

#include "Game/Unit/Hero/Input/Joystick.h"
#include "Game/Unit/Hero/Input/VirtualJoystickInput.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using Engine::PlatformEvent;
using Engine::Vector2;
using Game::Unit::Hero::Input::Joystick;
using Game::Unit::Hero::Input::VirtualJoystickInput;

// The window is 540x960 pixels, so the canvas scale is 0.5: the 300-unit base reaches 75 pixels.
constexpr float Reach = 75;

// The pointers are filled in SetUp and belong to the engine's objects; the tests share one
// joystick, found through its static instance, so a test must not keep using the pointer after
// destroying it.
class JoystickTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The pixel expectations below hold only at this window size, so another width ends the
        // setup here instead of giving misleading numbers later.
        ASSERT_EQ(Engine::Screen::width(), 540);
        hud = AqTest::Spawn(
            R"({"name": "HUD", "transform": {"$type": "RectTransform"}, "components": [{"$type": "Canvas"}],
            "children": [{"$template": "templates/UI/Joystick.json"},
                         {"name": "LeaveButton", "transform": {"$type": "RectTransform", "_anchorMin": [1, 1], "_anchorMax": [1, 1],
                           "_pivot": [1, 1], "_sizeDelta": [200, 200]},
                          "components": [{"$type": "Image"}, {"$type": "Button"}]}]})");
        // The instance is looked up only after a frame has run on the freshly spawned HUD.
        Frames(1);
        joystick = Joystick::Instance();
        ASSERT_NE(joystick, nullptr);
        input = rt().Get<Engine::Input>();
    }
    // Queues one event and runs one frame, so the joystick has already reacted when this returns.
    // Positions are in screen pixels, and the finger number tells simultaneous touches apart.
    void Finger(PlatformEvent::Kind kind, Vector2 p, int finger = 0) {
        input->Queue({kind, finger, p});
        Frames(1);
    }
    Engine::RectTransform* Base() { return joystick->Visuals()->Base(); }
    Engine::RectTransform* Knob() { return joystick->Visuals()->Handle(); }
    Engine::GameObject* hud = nullptr;
    Joystick* joystick = nullptr;
    Engine::Input* input = nullptr;
};

TEST_F(JoystickTest, TheKnobStaysWithinTheRimAndTheInputNeverExceedsOne) {
    struct Case {
        const char* name;
        Vector2 offset, vector, knob;
    };
    // The vector is the offset divided by 75, cut to length 1; the knob is that vector times 150
    // units. For {30, 40} this gives {0.4, 0.533} and {60, 80}. {90, 120} is 150 pixels long,
    // twice the reach, so it is cut back to {0.6, 0.8} and the knob stops at {90, 120}, the same
    // as on the rim.
    const Case cases[] = {
        {"inside", {30, 40}, {0.4f, 0.4f * 4 / 3}, {60, 80}},
        {"on the rim", {45, 60}, {0.6f, 0.8f}, {90, 120}},
        {"beyond", {90, 120}, {0.6f, 0.8f}, {90, 120}},
        {"left and down", {-150, 0}, {-1, 0}, {-150, 0}},
    };
    const Vector2 down{200, 300};
    for (const Case& c : cases) {
        Finger(PlatformEvent::Kind::FingerDown, down);
        // Pixels become canvas units by dividing by the scale: {200, 300} is {400, 600}.
        EXPECT_EQ(Base()->anchoredPosition(), down / 0.5f) << "the base sits under the finger";
        Finger(PlatformEvent::Kind::FingerMove, down + c.offset);
        EXPECT_NEAR(joystick->InputVector.x, c.vector.x, 1e-5f) << c.name;
        EXPECT_NEAR(joystick->InputVector.y, c.vector.y, 1e-5f) << c.name;
        EXPECT_NEAR(Knob()->anchoredPosition().x, c.knob.x, 1e-3f) << c.name;
        EXPECT_NEAR(Knob()->anchoredPosition().y, c.knob.y, 1e-3f) << c.name;
        EXPECT_LE(glm::length(joystick->InputVector), 1.0f + 1e-6f);
        // Lifting ends the tracking, so the next case starts with a new finger down rather than
        // continuing this one.
        Finger(PlatformEvent::Kind::FingerUp, down + c.offset);
    }
    EXPECT_FLOAT_EQ(Reach, 300 * 0.5f * 0.5f);
}

TEST_F(JoystickTest, OnlyTheFirstFingerIsTrackedAndLiftingPutsTheBaseBack) {
    // Taken before any touch, since a finger down moves the base and the lift has to restore this
    // position.
    const Vector2 rest = Base()->anchoredPosition();
    EXPECT_TRUE(joystick->Visuals()->IsShown()) << "a shown joystick rests where it woke";
    Finger(PlatformEvent::Kind::FingerDown, {100, 100}, 0);
    Finger(PlatformEvent::Kind::FingerDown, {400, 500}, 1);
    Finger(PlatformEvent::Kind::FingerMove, {450, 500}, 1);
    EXPECT_EQ(joystick->InputVector, Vector2(0.0f)) << "a second finger is ignored";
    EXPECT_EQ(Base()->anchoredPosition(), Vector2(200, 200));
    Finger(PlatformEvent::Kind::FingerMove, {100, 160}, 0);
    // 60 pixels up out of a reach of 75 gives 0.8.
    EXPECT_FLOAT_EQ(joystick->InputVector.y, 60 / Reach);
    Finger(PlatformEvent::Kind::FingerUp, {100, 160}, 0);
    EXPECT_EQ(joystick->InputVector, Vector2(0.0f));
    EXPECT_EQ(Base()->anchoredPosition(), rest);
    EXPECT_EQ(Knob()->anchoredPosition(), Vector2(0.0f));
    EXPECT_TRUE(joystick->Visuals()->IsShown()) << "the visuals stay after a lift";
    // Finger 1 is still down at this point, so its move could be mistaken for a new drag now that
    // finger 0 has gone.
    Finger(PlatformEvent::Kind::FingerMove, {480, 500}, 1);
    EXPECT_EQ(joystick->InputVector, Vector2(0.0f)) << "the second finger is not adopted";
    EXPECT_FALSE(joystick->IsTracking());
}

TEST_F(JoystickTest, HidingZeroesTheInputAndTracksNoFinger) {
    Finger(PlatformEvent::Kind::FingerDown, {100, 100});
    Finger(PlatformEvent::Kind::FingerMove, {200, 100});
    EXPECT_FLOAT_EQ(joystick->InputVector.x, 1);
    joystick->Hide();
    EXPECT_EQ(joystick->InputVector, Vector2(0.0f));
    // The finger was never lifted, so its moves keep arriving; neither hiding nor showing again
    // may let them revive the old drag.
    Finger(PlatformEvent::Kind::FingerMove, {250, 100});
    EXPECT_EQ(joystick->InputVector, Vector2(0.0f));
    joystick->Show();
    EXPECT_FALSE(joystick->IsTracking()) << "only a finger down after showing is tracked";
    Finger(PlatformEvent::Kind::FingerMove, {250, 100});
    EXPECT_EQ(joystick->InputVector, Vector2(0.0f));
}

TEST_F(JoystickTest, AFingerOnAButtonBelongsToTheButton) {
    int clicks = 0;
    hud->transform()->Find("LeaveButton")->gameObject()->GetComponent<Engine::Button>()->onClick.Add([&] {
        ++clicks;
    });
    // The button is 200 units wide and high, which is 100 pixels, and sits in the top right
    // corner, so it covers x from 440 to 540 and y from 860 to 960. This point, {520, 940}, is
    // inside it.
    const Vector2 onButton{540 - 20, 960 - 20};
    Finger(PlatformEvent::Kind::FingerDown, onButton);
    EXPECT_FALSE(joystick->IsTracking());
    // Moves to x = 460, still over the button, so the release below counts as a click while the
    // joystick has seen none of the drag.
    Finger(PlatformEvent::Kind::FingerMove, onButton - Vector2(60, 0));
    EXPECT_EQ(joystick->InputVector, Vector2(0.0f));
    Finger(PlatformEvent::Kind::FingerUp, onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(JoystickTest, ABaseWithoutWidthReadsAsNoInput) {
    // With no width the reach is 0, and dividing the offset by it would give infinity or NaN; the
    // input has to read as zero and the knob has to stay at a finite position.
    Base()->SetSizeDelta({0, 0});
    Finger(PlatformEvent::Kind::FingerDown, {100, 100});
    Finger(PlatformEvent::Kind::FingerMove, {150, 100});
    EXPECT_EQ(joystick->InputVector, Vector2(0.0f));
    EXPECT_TRUE(std::isfinite(Knob()->anchoredPosition().x));
}

TEST_F(JoystickTest, TheDeadZoneZeroesSmallDeflectionsAndLeavesOthersUnscaled) {
    auto* source =
        AqTest::Spawn(
            R"({"name": "Hero", "components": [{"$type": "VirtualJoystickInput", "_joystickDeadzone": 0.2}]})")
            ->GetComponent<VirtualJoystickInput>();
    // Deflections up to and including 0.2 read as zero, and larger ones pass through unchanged:
    // -0.21 stays -0.21 instead of being stretched to start from 0 at the edge of the zone.
    const std::pair<Vector2, Vector2> cases[] = {
        {{0, 0}, {0, 0}},           {{0.1f, 0}, {0, 0}},
        {{0.2f, 0}, {0, 0}},  // at the dead zone: zero
        {{0, -0.21f}, {0, -0.21f}}, {{0.6f, 0.8f}, {0.6f, 0.8f}},
    };
    for (auto [deflection, read] : cases) {
        // No frame runs between this write and the read, so the source has to fetch the joystick's
        // current vector when asked.
        joystick->InputVector = deflection;
        EXPECT_EQ(source->InputVector(), read) << deflection.x << ", " << deflection.y;
    }
    joystick->Hide();
    Engine::Destroy(joystick->gameObject());
    // The frame lets the destruction go through before the source is asked again; from here the
    // joystick pointer must not be used.
    Frames(1);
    EXPECT_EQ(source->InputVector(), Vector2(0.0f)) << "no joystick: no input";
}

}  // namespace
