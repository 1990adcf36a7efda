#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/HUD/CountDownPanel.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using UI::HUD::CountDownPanel;

class ClockTest : public AqTest::EngineTest {
protected:
    /// The shipped clock with its four editor values replaced.
    CountDownPanel* Clock(int beepFrom, int beepCooldown, int alarmFrom, int alarmCooldown) {
        std::string json =
            R"({"name": "Canvas", "transform": {"$type": "RectTransform"}, "components": [{"$type": "Canvas"}],
          "children": [{"$template": "templates/UI/Match/CountDownPanel.json", "id": "clock", "set": {"CountDownPanel": {
            "_timerStartBeepingOnRemainingSeconds": )" +
            std::to_string(beepFrom) + R"(, "_timerBeepCooldown": )" + std::to_string(beepCooldown) +
            R"(, "_timerStartAlarmingOnRemainingSeconds": )" + std::to_string(alarmFrom) +
            R"(, "_timerAlarmCooldown": )" + std::to_string(alarmCooldown) + "}}}]}";
        Engine::GameObject* canvas = AqTest::Spawn(json);
        return canvas->GetComponentInChildren<CountDownPanel>();
    }
};

TEST_F(ClockTest, ShowsMinutesAndSecondsRoundedUp) {
    struct Case {
        float time;
        const char* text;
    };
    const Case cases[] = {{120, "02 : 00"},       {65, "01 : 05"}, {59.2f, "01 : 00"}, {0.4f, "00 : 01"},
                          {3600 + 65, "01 : 05"}, {0, "00 : 00"},  {-0.01f, "00 : 00"}};
    CountDownPanel* clock = Clock(30, 5, 10, 1);
    for (const Case& c : cases) {
        clock->UpdateTime(c.time);
        EXPECT_EQ(clock->roundTimeLeft()->text(), c.text) << c.time;
    }
}

TEST_F(ClockTest, CuesFireOnTheirBandsSecondsOnceEach) {
    struct Case {
        int beepFrom, beepCooldown, alarmFrom, alarmCooldown;
        std::vector<int> cues;  ///< the seconds that fire a cue, in order; below alarmFrom they are alarms
    };
    // A tick at 10.99 s is not below the alarm band yet: second 10 beeps.
    const Case cases[] = {
        {30, 5, 10, 1, {25, 20, 15, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1}},
        {30, 5, 10, 3, {25, 20, 15, 10, 9, 6, 3, 0}},
        {30, 0, 10, 0, {0}},  // a cooldown of 0 divides second 0 only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alarmCooldown);
        CountDownPanel* clock = Clock(c.beepFrom, c.beepCooldown, c.alarmFrom, c.alarmCooldown);
        std::vector<int> fired;
        // The set-up update with the full clock, then one update per second tick, each a little below its
        // whole second; the last one lands below 0.
        float time = 40;
        for (int tick = 0; tick <= 40; ++tick, time = 40 - float(tick) - 0.01f) {
            const int before = clock->lastSecondBeep();
            clock->UpdateTime(time);
            if (clock->lastSecondBeep() != before) fired.push_back(clock->lastSecondBeep());
        }
        EXPECT_EQ(fired, c.cues);
    }
}

TEST_F(ClockTest, TheBeepAndTheAlarmPlayTheirAnimations) {
    CountDownPanel* clock = Clock(30, 5, 10, 1);
    auto* animator = clock->GetComponent<Engine::Animator>();
    struct Case {
        float time;
        const char* state;
    };
    for (Case c : {Case{25.5f, "Beep"}, Case{9.5f, "Alarm"}}) {
        clock->UpdateTime(c.time);
        Frames(1);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(Engine::Animator::StringToHash(c.state)))
            << c.state;
    }
}

}  // namespace
