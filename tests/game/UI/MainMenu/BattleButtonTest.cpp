/*
 * Drives the main menu's battle button from stored energy to arena load, and the options popup's
 * music switch. BeforeMenu writes the energy and its last check time before the menu is built, and
 * the clock is held at that same time, so no energy refills unless a test advances it. A test that
 * needs another amount sets the energy field, then calls Restart and EnterMenu in that order.
 * Results are read from the energy store, the labels, the popups' animator states and the active
 * scene.
 */
#include <gtest/gtest.h>

#include "Application/Data/Progression/EnergyDataManager.h"
#include "UI/MainMenu/GameModeSelector.h"
#include "UI/MainMenu/OptionsPopup.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UtcClock.h"
#include "game/UI/MainMenu/MenuFixture.h"
#include "support/Spawn.h"

using namespace Engine;
using Application::Data::Progression::EnergyDataManager;
using UI::MainMenu::GameModeSelector;

namespace {

constexpr int64_t Now = 1700000000;

// A popup counts as shown when its animator has reached the Shown state, so tests let half a
// second pass after a tap before asking.
bool Shown(GameObject* popup) {
    return popup->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().IsName(
        Animator::StringToHash("Shown"));
}

class BattleButtonTest : public AqTest::MenuTest {
protected:
    // Changing this has no effect on a menu that is already built; it is written to the
    // preferences in BeforeMenu.
    float energy = 20;
    void BeforeMenu() override {
        PlayerPrefs::SetFloat("Energy", energy);
        PlayerPrefs::SetString("EnergyLastCheck", std::to_string(Now));
    }
    /// A battle button of the given cost beside the scene's.
    GameModeSelector* Button(float cost) {
        std::string json = R"({"id": "b", "name": "TestBattleButton", "transform": {"$type": "RectTransform"},
            "components": [{"$type": "Canvas"}, {"$type": "GameModeSelector", "_energyCostToStartGame": COST,
              "_buttonTextX": {"$ref": "x", "component": "Text"}, "_buttonTextValue": {"$ref": "v", "component": "Text"},
              "_buttonTextColorEnergyOk": "#FFFFFF", "_buttonTextColorEnergyMissing": "#FF0000"}],
            "children": [{"id": "x", "name": "TestMark", "transform": {"$type": "RectTransform"}, "components": [{"$type": "Text"}]},
                         {"id": "v", "name": "TestValue", "transform": {"$type": "RectTransform"}, "components": [{"$type": "Text"}]}]})";
        // The search is case-sensitive, so it passes over the Cost in _energyCostToStartGame and
        // lands on the placeholder value.
        json.replace(json.find("COST"), 4, std::to_string(cost));
        auto* selector = AqTest::Spawn(json)->GetComponent<GameModeSelector>();
        Frames(1);
        return selector;
    }
    Color CostColor() { return Find("TestValue")->GetComponent<Text>()->color(); }
    std::string CostText() { return Find("TestValue")->GetComponent<Text>()->text(); }
    UtcClock::Override clock{Now};
};

// The colour compares the cost with the whole units of energy, the spend with the exact energy.
TEST_F(BattleButtonTest, TheCostsColourAndAPressFollowTheEnergy) {
    struct Case {
        float cost, energy;
        const char* shown;
        bool okColour, starts;
        float left;
    };
    // With 2.9 energy and a cost of 2.5, the 2 whole units fall short, so the cost is red, yet the
    // exact 2.9 covers it and 0.4 is left. With 4.9 against 5 both comparisons fail and nothing is
    // spent.
    const Case cases[] = {
        {5, 5, "5", true, true, 0},
        {2.5f, 2.9f, "2.5", false, true, 0.4f},
        {5, 4.9f, "5", false, false, 4.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cost << " of " << c.energy);
        energy = c.energy;
        Restart();
        EnterMenu();
        GameModeSelector* button = Button(c.cost);
        EXPECT_EQ(CostText(), c.shown);
        EXPECT_EQ(CostColor(), c.okColour ? Color::White() : Color::Red());
        button->StartGameRegular();
        Frames(1);
        EXPECT_EQ(button->isLoading(), c.starts);
        EXPECT_NEAR(EnergyDataManager::Instance()->GetEnergy(), c.left, 1e-5);
    }
}

TEST_F(BattleButtonTest, APressSpendsOnceAndLoadsTheArenaForTheSavedNode) {
    // The saved node picks the scene to load, here build index 2.
    PlayerPrefs::SetInt("Node", 2);
    Tap(Find("BattleButton"));
    Tap(Find("BattleButton"));  // while the load runs
    // 20 less one cost of 5: the second tap must not pay again.
    EXPECT_FLOAT_EQ(EnergyDataManager::Instance()->GetEnergy(), 15);
    Seconds(2.5);
    EXPECT_EQ(rt().scenes().GetActiveScene()->buildIndex(), 2);
}

TEST_F(BattleButtonTest, AShortSpendShowsThePopupAndTheNextPressSpendsOnceEnergyRefilled) {
    energy = 4.5f;
    Restart();
    EnterMenu();
    Tap(Find("BattleButton"));
    Seconds(0.5);
    EXPECT_TRUE(Shown(Find("EnergyPopup")));
    EXPECT_FLOAT_EQ(EnergyDataManager::Instance()->GetEnergy(), 4.5f);
    Tap(Find("EnergyPopupClose"));
    // The popup needs time to leave its Shown state before the check and the next press.
    Seconds(0.5);
    EXPECT_FALSE(Shown(Find("EnergyPopup")));
    clock.Advance(180);  // 10 an hour: half a unit in three minutes
    Tap(Find("BattleButton"));
    // 4.5 and the refilled 0.5 make exactly the cost of 5, so the spend leaves nothing.
    EXPECT_NEAR(EnergyDataManager::Instance()->GetEnergy(), 0, 1e-4);
}

TEST_F(BattleButtonTest, TheOptionsPopupSwitchesTheMenuMusic) {
    Tap(Find("OptionsButton"));
    Seconds(0.5);
    EXPECT_TRUE(Shown(Find("OptionsPopup")));
    auto* music = Find("MusicSource")->GetComponent<AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    Tap(Find("MusicSwitch"));
    EXPECT_FALSE(music->isPlaying());
    // The switch is also saved, as the string "0" when the music is off.
    EXPECT_EQ(PlayerPrefs::GetString("MusicOn"), "0");
    Tap(Find("MusicSwitch"));
    EXPECT_TRUE(music->isPlaying());
    Tap(Find("OptionsPopupClose"));
    Seconds(0.5);
    EXPECT_FALSE(Shown(Find("OptionsPopup")));
}

}  // namespace
