/*
 * Feeds fingers and keys to the input system, from script files or from events queued by hand, and
 * checks what listeners and key polling see on which frame. Listeners copy every notice into one
 * list with the frame number, and the tests compare that list once the frames have run. Malformed
 * scripts must be refused while they are read, before an event is queued. Events queued between
 * frames are delivered during the next one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class InputTest : public AqTest::EngineTest {
protected:
    // Holds copies taken during the notice, since a finger's state moves on with later events.
    struct Seen {
        std::string kind;
        int finger;
        Vector2 p;
        uint64_t frame;
    };
    // The listeners refer to the fixture's list. Their place among other listeners is the order of
    // adding, which the test with a throwing listener relies on.
    void Listen() {
        Input* in = rt().Get<Input>();
        in->onFingerDown.Add([&](const Finger& f) {
            seen.push_back({"down", f.index, f.screenPosition, Time::frameCount()});
        });
        in->onFingerMove.Add([&](const Finger& f) {
            seen.push_back({"move", f.index, f.screenPosition, Time::frameCount()});
        });
        in->onFingerUp.Add([&](const Finger& f) {
            seen.push_back({"up", f.index, f.screenPosition, Time::frameCount()});
        });
    }
    std::vector<Seen> seen;
};

TEST_F(InputTest, AScriptFileDrivesFingersAndKeysAtTheirFrames) {
    Input* in = rt().Get<Input>();
    ASSERT_TRUE(in->LoadScript(AqTest::FixturesDir() / "input" / "script.json"));
    Listen();
    std::vector<uint64_t> spaceDown;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // GetKeyDown is true only on the frame of the press, so asking once per frame must give
        // exactly one entry, even if the key is held longer.
        if (Keyboard::GetKeyDown(KeyCode::Space)) spaceDown.push_back(Time::frameCount());
    }
    // Expected positions are built from the current screen size, so the script's positions act as
    // fractions of the screen.
    float w = float(Screen::width()), h = float(Screen::height());
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen[0].kind, "down");
    EXPECT_EQ(seen[0].frame, 2u);
    EXPECT_EQ(seen[0].p, Vector2(w * 0.5f, h * 0.25f));
    EXPECT_EQ(seen[1].kind, "move");
    EXPECT_EQ(seen[2].kind, "move");
    EXPECT_EQ(seen[2].p, Vector2(w * 0.75f, h * 0.25f));
    EXPECT_EQ(seen[3].kind, "up");
    EXPECT_EQ(seen[3].frame, 5u);
    // The tap at 0.2 s: down on the frame that reaches it, up one frame later.
    EXPECT_EQ(seen[4].kind, "down");
    EXPECT_EQ(seen[4].finger, 1);
    // 0.2 s at 60 frames a second is frame 12.
    EXPECT_EQ(seen[4].frame, 12u);
    EXPECT_EQ(seen[5].frame, 13u);
    EXPECT_EQ(spaceDown, std::vector<uint64_t>{3});
}

// Every field is read strictly and bounded: a bad script fails at load, naming the file and the event,
// instead of queueing two billion moves or a finger that cannot exist.
TEST_F(InputTest, BadScriptsNameTheFileTheEventAndTheBound) {
    struct Case {
        const char* name;
        const char* events;
        const char* message;
    };
    // The limits follow from the largest frame number: 2147483647 frames at 60 a second are a
    // little over 35791394 seconds. An event must also end within that range. A drag from
    // 2147483000 over 1000 frames would end at about 2147484000, and a key at 35791394.11 s falls
    // on the last frame, leaving none for its release.
    const std::vector<Case> cases = {
        {"an unknown action", R"([{"frame": 1, "tap": [1, 2]}, {"frame": 2, "jump": true}])",
         "/events/1/jump: unknown key"},
        {"a misspelt field", R"([{"frame": 1, "tap": [1, 2], "fingr": 1}])", "/events/0/fingr: unknown key"},
        {"two actions", R"([{"frame": 1, "tap": [1, 2], "key": "W"}])",
         "/events/0/key: a second action: the event is a tap"},
        {"a frame and a time", R"([{"frame": 1, "time": 1, "tap": [1, 2]}])",
         "/events/0: an event has a \"frame\" or a \"time\", not both"},
        {"a negative frame", R"([{"frame": -3, "tap": [1, 2]}])",
         "/events/0/frame: expected a frame from 1 to 2147483647, found -3"},
        {"frame 0", R"([{"frame": 0, "tap": [1, 2]}])", "/events/0/frame: expected a frame from 1"},
        {"a negative time", R"([{"time": -0.5, "tap": [1, 2]}])",
         "/events/0/time: expected a time from 0 to 35791394 seconds, found -0.5"},
        {"a negative finger", R"([{"frame": 1, "down": [1, 2], "finger": -1}])",
         "/events/0/finger: expected a finger from 0 to 9, found -1"},
        {"an eleventh finger", R"([{"frame": 1, "down": [1, 2], "finger": 10}])",
         "/events/0/finger: expected a finger from 0 to 9, found 10"},
        {"a drag of two billion frames",
         R"([{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "frames": 2000000000}}])",
         "/events/0/drag/frames: expected a frame count from 1 to 36000, found 2000000000"},
        {"a drag of no frames", R"([{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}}])",
         "/events/0/drag/frames: expected a frame count from 1 to 36000, found 0"},
        {"a tap on the last frame, released after it", R"([{"frame": 2147483647, "tap": [1, 2]}])",
         "/events/0/frame: the tap ends after the last frame (2147483647, at 35791394 seconds)"},
        {"a drag that ends after the last frame",
         R"([{"frame": 2147483000, "drag": {"from": [0, 0], "to": [1, 1], "frames": 1000}}])",
         "/events/0/frame: the drag ends after the last frame"},
        {"a key in the last second, released after it", R"([{"time": 35791394.11, "key": "Escape"}])",
         "/events/0/time: the key ends after the last frame"},
        {"a drag's misspelt field", R"([{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "frame": 5}}])",
         "/events/0/drag/frame: unknown key"},
    };
    auto dir = AqTest::MakeTempDir("input");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before it is read. Each case overwrites the one before.
        std::ofstream(dir / "bad.json") << R"({"events": )" << c.events << "}";
        try {
            ScriptedInput::FromFile(dir / "bad.json");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // Searching backwards from position 0 can match only at the start, so this requires
            // the full path as a prefix. The next line accepts its message anywhere in the text,
            // which lets a case give just part of it.
            EXPECT_EQ(std::string(e.what()).rfind((dir / "bad.json").string() + ": ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A folder is named as one, not read as an empty document.
    try {
        ScriptedInput::FromFile(dir);
        ADD_FAILURE() << "accepted a folder";
    } catch (const ContentError& e) {
        // The whole text is compared here, as there is no event to name.
        EXPECT_EQ(std::string(e.what()), dir.string() + ": is a folder, not an input script");
    }
    std::filesystem::remove_all(dir);
}

TEST_F(InputTest, ASecondDownOfTheSameFingerIsIgnored) {
    Input* in = rt().Get<Input>();
    Listen();
    Log::Capture capture;
    // Both events fall in the same frame and differ in position, so a second down that got through
    // would show up as another entry.
    in->Queue({PlatformEvent::Kind::FingerDown, 0, {10, 10}});
    in->Queue({PlatformEvent::Kind::FingerDown, 0, {20, 20}});
    Frames(1);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(capture.Count(Log::Level::Warning, "twice"), 1u);
}

TEST_F(InputTest, AThrowingListenerLosesNoOtherEventOfTheFrame) {
    Input* in = rt().Get<Input>();
    // Added before Listen, so it runs ahead of the recording listener for the same event and its
    // exception keeps the down out of the list.
    in->onFingerDown.Add([](const Finger&) { throw std::runtime_error("listener broke"); });
    Listen();
    Log::Capture capture;
    in->Queue({PlatformEvent::Kind::FingerDown, 0, {10, 10}});
    in->Queue({PlatformEvent::Kind::FingerUp, 0, {12, 10}});
    Frames(1);
    EXPECT_EQ(capture.Count(Log::Level::Error, "listener broke"), 1u);
    ASSERT_EQ(seen.size(), 1u) << "the down's other listeners are skipped, the up still arrives";
    EXPECT_EQ(seen[0].kind, "up");
    // The finger's state follows the events even when a listener throws, so the up finds the
    // finger and removes it.
    EXPECT_TRUE(in->fingers().empty()) << "no finger is left stuck down";
}

}  // namespace
