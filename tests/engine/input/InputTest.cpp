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
    struct Seen {
        std::string kind;
        int finger;
        Vector2 p;
        uint64_t frame;
    };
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
        if (Keyboard::GetKeyDown(KeyCode::Space)) spaceDown.push_back(Time::frameCount());
    }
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
    EXPECT_EQ(seen[4].frame, 12u);
    EXPECT_EQ(seen[5].frame, 13u);
    EXPECT_EQ(spaceDown, std::vector<uint64_t>{3});
}

TEST_F(InputTest, BadScriptsNameTheFileAndTheEvent) {
    auto dir = AqTest::MakeTempDir("input");
    std::ofstream(dir / "bad.json")
        << R"({"events": [{"frame": 1, "tap": [1, 2]}, {"frame": 2, "jump": true}]})";
    try {
        ScriptedInput::FromFile(dir / "bad.json");
        FAIL() << "expected a ContentError";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("/events/1"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(InputTest, ASecondDownOfTheSameFingerIsIgnored) {
    Input* in = rt().Get<Input>();
    Listen();
    Log::Capture capture;
    in->Queue({PlatformEvent::Kind::FingerDown, 0, {10, 10}});
    in->Queue({PlatformEvent::Kind::FingerDown, 0, {20, 20}});
    Frames(1);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(capture.Count(Log::Level::Warning, "twice"), 1u);
}

TEST_F(InputTest, AThrowingListenerLosesNoOtherEventOfTheFrame) {
    Input* in = rt().Get<Input>();
    in->onFingerDown.Add([](const Finger&) { throw std::runtime_error("listener broke"); });
    Listen();
    Log::Capture capture;
    in->Queue({PlatformEvent::Kind::FingerDown, 0, {10, 10}});
    in->Queue({PlatformEvent::Kind::FingerUp, 0, {12, 10}});
    Frames(1);
    EXPECT_EQ(capture.Count(Log::Level::Error, "listener broke"), 1u);
    ASSERT_EQ(seen.size(), 1u) << "the down's other listeners are skipped, the up still arrives";
    EXPECT_EQ(seen[0].kind, "up");
    EXPECT_TRUE(in->fingers().empty()) << "no finger is left stuck down";
}

}  // namespace
