/*
 * Checks how the menu's gold and energy counters and the energy bar follow their stores. The
 * counter tests run in the full menu with 1200 gold saved: they change a store, let a frame pass,
 * then read the label and the particle that shows a loss. The bar tests build a lone energy store
 * and bar from JSON with chosen tuning. Two clocks matter there: the UTC clock, moved by hand,
 * decides how much energy has refilled, while the bar's countdown runs on frame time.
 */
#include <gtest/gtest.h>

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Progression/EnergyDataManager.h"
#include "UI/Energy/EnergyUser.h"
#include "UI/HUD/EnergyCounter.h"
#include "UI/HUD/GoldCounter.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UtcClock.h"
#include "engine/ui/Image.h"
#include "game/UI/MainMenu/MenuFixture.h"
#include "support/Spawn.h"

using namespace Engine;
using Application::Data::Currency::CurrencyDataManager;
using Application::Data::Progression::EnergyDataManager;
using UI::Energy::EnergyUser;

namespace {

constexpr int64_t Now = 1700000000;

// The animator sits on the parent of the particle's text. This is true while the Subtract state is
// current, so it turns false again once the particle has played out.
bool Played(const UI::HUD::Counter* counter) {
    auto* animator = counter->particleText()->transform()->parent()->GetComponent<Animator>();
    return animator->GetCurrentAnimatorStateInfo().IsName(Animator::StringToHash("Subtract"));
}

class CountersTest : public AqTest::MenuTest {
protected:
    void BeforeMenu() override { PlayerPrefs::SetInt("Gold", 1200); }
    UI::HUD::GoldCounter* gold() { return FindComponent<UI::HUD::GoldCounter>(); }
    UI::HUD::EnergyCounter* energy() { return FindComponent<UI::HUD::EnergyCounter>(); }
    UtcClock::Override clock{Now};
};

TEST_F(CountersTest, GoldFollowsTheStoreAndOnlyAFallPlaysTheParticle) {
    Frames(1);
    EXPECT_EQ(gold()->goldAmountText()->text(), "1200");
    EXPECT_FALSE(Played(gold()));  // from the scene's 0 up to the saved gold: a rise
    struct Case {
        int change;
        const char* shown;
        const char* particle;  // nullptr: none plays
    };
    // The amounts carry over from row to row: 1200 falls to 1150, then rises to 1250. Removing
    // 2000 from 1250 stops at 0, and the particle shows the 1250 really lost, not the 2000 asked
    // for.
    const Case cases[] = {{-50, "1150", "-50"}, {+100, "1250", nullptr}, {-2000, "0", "-1250"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Without this wait, a particle from the row before could be taken for one of this row.
        Seconds(1.5);  // the last particle has played out
        ASSERT_FALSE(Played(gold()));
        auto* currency = CurrencyDataManager::Instance().Get();
        c.change < 0 ? currency->RemoveGold(-c.change) : currency->GainGold(c.change);
        Frames(1);
        EXPECT_EQ(gold()->goldAmountText()->text(), c.shown);
        EXPECT_EQ(Played(gold()), c.particle != nullptr);
        if (c.particle) {
            EXPECT_EQ(gold()->particleText()->text(), c.particle);
        }
    }
}

TEST_F(CountersTest, APlaceholderAboveTheAmountPlaysOneParticleAndSpentEnergyPlaysItsOwn) {
    auto* counter = gold();
    // The accessor gives a const label, so the cast is what lets the test write a placeholder into
    // it.
    const_cast<Text*>(counter->goldAmountText())->SetText("5000");
    counter->UpdateGoldAmount(1200);
    Frames(1);
    // The loss is measured from the number in the label: 1200 - 5000 = -3800, though the store
    // itself never held 5000.
    EXPECT_EQ(counter->particleText()->text(), "-3800");
    EXPECT_TRUE(Played(counter));

    ASSERT_TRUE(EnergyDataManager::Instance()->SpendEnergy(5));
    Frames(1);
    EXPECT_EQ(energy()->particleText()->text(), "-5");
    EXPECT_TRUE(Played(energy()));
}

/// An energy bar on its own, over an energy store with the given tuning.
class EnergyBarTest : public AqTest::EngineTest {
protected:
    UtcClock::Override clock{Now};
    // Order matters: the saved energy and check time are written first, then the store is spawned,
    // then the bar that reads it. The starting energy of 1 differs from the stored values used
    // here, so a store that ignored the saved amount would show in the label.
    EnergyUser* Bar(float stored, float max, float perHour) {
        PlayerPrefs::SetFloat("Energy", stored);
        PlayerPrefs::SetString("EnergyLastCheck", std::to_string(Now));
        AqTest::Spawn(
            R"({"name": "EnergyStore", "components": [{"$type": "EnergyDataManager", "_startingEnergy": 1,
            "_maxEnergy": )" +
            std::to_string(max) + R"(, "_energyRecoverPerHour": )" + std::to_string(perHour) + "}]}");
        GameObject* g = AqTest::Spawn(R"({"id": "bar", "name": "Bar", "transform": {"$type": "RectTransform"},
            "components": [{"$type": "Canvas"}, {"$type": "Image"}, {"$type": "EnergyUser",
              "_currentEnergyLabel": {"$ref": "label", "component": "Text"}, "_nextEnergyObject": {"$ref": "next"},
              "_nextEnergyLabel": {"$ref": "nextLabel", "component": "Text"}, "_fillImage": {"$ref": "bar", "component": "Image"},
              "_fullEnergyReadCooldown": 1}],
            "children": [{"id": "label", "name": "Label", "transform": {"$type": "RectTransform"}, "components": [{"$type": "Text"}]},
                         {"id": "next", "name": "Next", "transform": {"$type": "RectTransform"},
                          "children": [{"id": "nextLabel", "name": "NextLabel", "transform": {"$type": "RectTransform"},
                                        "components": [{"$type": "Text"}]}]}]})");
        Frames(1);
        return g->GetComponent<EnergyUser>();
    }
    std::string Label(const char* name) { return GameObject::Find(name)->GetComponent<Text>()->text(); }
    // Find gives null for the Next object while the bar keeps it hidden, which is how a missing
    // countdown is recognised.
    bool CountdownShown() { return GameObject::Find("Next") != nullptr; }
    float Fill() { return GameObject::Find("Bar")->GetComponent<Image>()->fillAmount(); }
};

TEST_F(EnergyBarTest, ShowsTheEnergyAndCountsDownToTheNextUnit) {
    struct Case {
        float stored, max, perHour;
        const char* label;
        float fill;
        const char* countdown;  // nullptr: hidden
    };
    // In the second row 2.4 of 5 is cut to 2 in the label but fills 2.4 / 5 = 0.48 of the bar. The
    // missing 0.6 of a unit takes 36 minutes at one unit an hour.
    const Case cases[] = {
        {20, 20, 10, "20/20", 1.0f, nullptr},
        {2.4f, 5, 1, "2/5", 0.48f, "35:59"},  // 36:00 less the frame since it started
        {3, 5, 0, "3/5", 0.6f, nullptr},      // nothing refills: no unit to wait for
        {0, 0, 10, "0/0", 1.0f, nullptr},     // no energy at all counts as full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row needs a fresh engine, or the store and bar of the row before would still be
        // found by name.
        Restart();
        EnergyUser* bar = Bar(c.stored, c.max, c.perHour);
        EXPECT_EQ(Label("Label"), c.label);
        EXPECT_NEAR(Fill(), c.fill, 1e-5);
        EXPECT_EQ(CountdownShown(), c.countdown != nullptr);
        if (c.countdown) {
            EXPECT_EQ(Label("NextLabel"), c.countdown);
            // 36 minutes is 2160 seconds, less the one frame of a sixtieth that Bar() runs.
            EXPECT_NEAR(bar->timeToWaitTillNextUpdateInSeconds(), 36 * 60 - 1.0 / 60, 0.01);
        }
    }
    EXPECT_EQ(EnergyUser::AddLeadingZero(9) + ":" + EnergyUser::AddLeadingZero(5), "09:05");
    EXPECT_EQ(EnergyUser::AddLeadingZero(10), "10");
}

TEST_F(EnergyBarTest, RefillShowsWhenTheUnitIsDueAndAFullBarReadsOncePerCooldown) {
    EnergyUser* bar = Bar(4.9f, 5, 10);  // the next unit in 36 s
    EXPECT_EQ(Label("NextLabel"), "00:35");
    // The UTC clock jumps at once, so the store could already report a full bar. The label still
    // changes after about 37 seconds of frames, because the bar waits out its own countdown before
    // it reads again. The loop's limit of 2400 frames, 40 seconds, ends the test if it never does.
    clock.Advance(37);
    for (int frame = 0; frame < 40 * 60 && Label("Label") != "5/5"; ++frame) Frames(1);
    EXPECT_NEAR(Time::time(), 37, 1.1);
    EXPECT_FALSE(CountdownShown());
    EXPECT_TRUE(bar->energyIsFilled());
    // Full: the store is read once per cooldown (a second), not every frame.
    PlayerPrefs::SetFloat("Energy", 3);
    // Half a second of frames is inside the one second cooldown, so the old label stays; the next
    // 40 frames bring the total to 70 and pass it.
    Frames(30);
    EXPECT_EQ(Label("Label"), "5/5");
    Frames(40);
    EXPECT_EQ(Label("Label"), "3/5");
}

}  // namespace
