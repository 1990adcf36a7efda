/*
 * Pins down in which frame a countdown raises its second and end events, through the frame loop
 * and through direct Tick calls. The fixture's listeners append "t" or "E" to a shared string that
 * is emptied before each frame, so a whole run becomes one line of text to compare. Further tests
 * stop and resume the countdown and restart it from its own end event. A separate test at the end
 * checks the enum helpers.
 */
#include <gtest/gtest.h>

#include "Application/Data/Equipment/EquipmentPieceType.h"
#include "Application/Data/Skill/VillainSkillType.h"
#include "Application/Utils/CountDown.h"
#include "Application/Utils/EnumUtils.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using Application::Utils::CountDown;

class CountDownTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        countDown = Engine::GameObject::Create("Clock")->AddComponent<CountDown>();
        countDown->OnSecondPassed.Add([this] { events += "t"; });
        countDown->OnCountDownEnded.Add([this] { events += "E"; });
    }
    /// Runs frames of `frameTime` through the frame loop; the events of each frame, "." for none.
    std::string Run(int frames, double frameTime) {
        std::string out;
        for (int i = 0; i < frames; ++i) {
            // Emptied per frame so that each slot shows one frame only; a tick and an end in the
            // same frame read "tE".
            events.clear();
            rt().Step(frameTime);
            out += events.empty() ? "." : events;
            out += " ";
        }
        return out;
    }
    CountDown* countDown = nullptr;
    std::string events;
};

TEST_F(CountDownTest, TicksEveryWholeSecondAndEndsAfterTheLastTick) {
    countDown->SetTotalTime(3);
    countDown->StartCounting();
    // Four frames of 0.25 make a second, so ticks fall on frames 4, 8 and 12, and the twelfth also
    // ends the 3 s. A quarter is exact in binary, so no rounding shifts a tick; frame 13 shows
    // that nothing follows.
    EXPECT_EQ(Run(13, 0.25), ". . . t . . . t . . . tE . ");
    EXPECT_FALSE(countDown->IsCounting());
    EXPECT_FLOAT_EQ(countDown->GetRemainingTime(), 0);
}

TEST_F(CountDownTest, EdgeCases) {
    struct Case {
        const char* name;
        float total;
        std::vector<float> frames;
        std::string expected;
    };
    // In the long-frame case the counted time runs 2.5, 2.75, 3.0 and then past 5. The first frame
    // owes two ticks but raises one, the second raises the other, the third reaches a new second,
    // and the last raises the fourth tick and the end, dropping the fifth.
    const Case cases[] = {
        {"a total of 0 ends on the first counted frame without a tick", 0, {0.25f, 0.25f}, "E . "},
        // One tick per frame at most: the ticks owed after a long frame follow one per frame, and those
        // still owed at the end are not raised.
        {"a 2.5 s frame", 5, {2.5f, 0.25f, 0.25f, 2.5f}, "t t t tE "},  // 5 s counted, 4 ticks
        {"an exact 1 s frame", 2, {1, 1}, "t tE "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One component serves all cases, so a new total also has to clear the time and the ticks
        // still owed from the case before.
        countDown->SetTotalTime(c.total);
        countDown->StartCounting();
        std::string out;
        for (float f : c.frames) {
            events.clear();
            // Called directly, so each length reaches the component exactly as listed.
            countDown->Tick(f);
            out += (events.empty() ? "." : events) + " ";
        }
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(CountDownTest, StoppingFreezesTheTimeAndStartingResumesIt) {
    countDown->SetTotalTime(2);
    EXPECT_EQ(Run(2, 0.25), ". . ");  // created idle: SetTotalTime does not start it
    countDown->StartCounting();
    Run(2, 0.25);
    countDown->StopCounting();
    EXPECT_EQ(Run(8, 0.25), ". . . . . . . . ");
    // Two frames of 0.25 were counted, 2 - 0.5 = 1.5; the eight stopped frames add nothing.
    EXPECT_FLOAT_EQ(countDown->GetRemainingTime(), 1.5f);
    countDown->StartCounting();
    // The 0.5 s from before the stop still counts: two frames complete the first second, four more
    // the total.
    EXPECT_EQ(Run(6, 0.25), ". t . . . tE ");
    // Started again without a new total, it ends again on the next frame.
    countDown->StartCounting();
    EXPECT_EQ(Run(1, 0.25), "E ");
}

TEST_F(CountDownTest, AnEndListenerMayStartTheNextPhase) {
    int phases = 0;
    countDown->OnCountDownEnded.Add([&] {
        // The guard allows one restart only, or the phases would never stop. The first ends at 0.5
        // s, on frame 2, and the next needs four more frames, so 12 are plenty. The component must
        // go idle before it raises the event: doing so afterwards would undo this StartCounting
        // and leave phases at 1.
        if (++phases < 2) {
            countDown->SetTotalTime(1);
            countDown->StartCounting();
        }
    });
    countDown->SetTotalTime(0.5f);
    countDown->StartCounting();
    Run(12, 0.25);
    EXPECT_EQ(phases, 2);
    EXPECT_FALSE(countDown->IsCounting());
}

TEST(EnumUtils, ValuesAscendAndMaterialsFollowTheKinds) {
    using Application::Data::Equipment::EquipmentPieceType;
    using Application::Data::Skill::VillainSkillType;
    using Application::Telemetry::SoftCurrencyType;
    using Application::Utils::EnumUtils;
    EXPECT_EQ(EnumUtils::GetValues<VillainSkillType>(),
              (std::vector<VillainSkillType>{VillainSkillType::Slime, VillainSkillType::Mushroom,
                                             VillainSkillType::Crab, VillainSkillType::Bat,
                                             VillainSkillType::Crocodile}));
    // Bat is the fourth value listed above and its number is 4, so the numbers are not zero-based
    // positions.
    EXPECT_EQ(Engine::ToString(VillainSkillType(4)), "Bat");
    // The kinds start at 0 and their materials at 1, so kind 0 gives 1 and kind 5 gives 6.
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(int(EnumUtils::SoftCurrencyTypeByPieceType(EquipmentPieceType(kind))), kind + 1);
    EXPECT_EQ(EnumUtils::SoftCurrencyTypeByPieceType(EquipmentPieceType::Armor),
              SoftCurrencyType::ArmorMaterial);
    // 9 lies outside the six kinds of the loop and falls back to the locket material.
    EXPECT_EQ(EnumUtils::SoftCurrencyTypeByPieceType(EquipmentPieceType(9)),
              SoftCurrencyType::LocketMaterial);
}

}  // namespace
