#include <gtest/gtest.h>

#include "UI/MainMenu/MainMenuMover.h"
#include "UI/MainMenu/TabChanger.h"
#include "UI/MainMenu/TalentsScreen.h"
#include "engine/ui/Image.h"
#include "game/UI/MainMenu/MenuFixture.h"

using namespace Engine;
using UI::MainMenu::MainMenuMover;
using UI::MainMenu::Screens;
using UI::MainMenu::TabChanger;
using UI::MainMenu::VisualButtonSizeChanger;

namespace {

const char* const ScreenNames[] = {"ShopScreen", "EquipmentScreen", "BattleScreen", "PathScreen",
                                   "EvolutionScreen"};
const char* const TabNames[] = {"ShopTab", "EquipmentTab", "BattleTab", "PathTab", "EvolutionTab"};

class TabBarTest : public AqTest::MenuTest {
protected:
    /// The PATH screen's talents screen (a bare one while the scene holds none).
    void AfterLoad() override {
        GameObject* path = Find("Screens")->transform()->Find("PathScreen")->gameObject();
        talents = path->GetComponent<UI::MainMenu::TalentsScreen>();
        if (!talents) talents = path->AddComponent<UI::MainMenu::TalentsScreen>();
    }
    UI::MainMenu::TalentsScreen* talents = nullptr;
    MainMenuMover* mover() { return FindComponent<MainMenuMover>(); }
    TabChanger* tabs() { return FindComponent<TabChanger>(); }
    GameObject* TabObject(Screens s) { return Find(TabNames[int(s)]); }
    float TabWidth(Screens s) { return tabs()->Changer(s)->tabElement()->minWidth(); }
    float VisualEdge(Screens s) { return tabs()->Changer(s)->buttonVisual()->sizeDelta().x; }
    bool LabelShown(Screens s) { return tabs()->Label(s)->gameObject()->activeSelf(); }
    /// Which screens are active, one letter per screen (S E B P V), '-' for hidden.
    std::string Shown() {
        GameObject* screens = Find("Screens");
        std::string out;
        for (int i = 0; i < 5; ++i) {
            Transform* screen = screens->transform()->Find(ScreenNames[i]);
            out += screen && screen->gameObject()->activeSelf() ? "SEBPV"[i] : '-';
        }
        return out;
    }
};

TEST_F(TabBarTest, TheMenuOpensOnTheBattleScreenWithTheBattleTabGrownAndNoSound) {
    int sounds = Sounds();
    Seconds(0.5);
    EXPECT_EQ(Shown(), "--B--");
    EXPECT_EQ(Sounds(), sounds);
    for (Screens s :
         {Screens::SHOP, Screens::EQUIPMENT, Screens::BATTLE, Screens::PATH, Screens::EVOLUTION}) {
        bool battle = s == Screens::BATTLE;
        EXPECT_NEAR(TabWidth(s), battle ? 344 : 184, 0.01) << int(s);
        EXPECT_NEAR(VisualEdge(s), battle ? 150 : 104, 0.01) << int(s);
        EXPECT_EQ(LabelShown(s), battle) << int(s);
    }
}

TEST_F(TabBarTest, ATabPressShowsItsScreenOnlyAndSwapsTheGrownTab) {
    struct Case {
        Screens press;
        const char* shown;
        Screens grown;
        int sounds;
    };
    const Case cases[] = {
        {Screens::SHOP, "--B--", Screens::BATTLE, 0},
        {Screens::EVOLUTION, "--B--", Screens::BATTLE, 0},
        {Screens::EQUIPMENT, "-E---", Screens::EQUIPMENT, 1},
        {Screens::PATH, "---P-", Screens::PATH, 1},
        {Screens::BATTLE, "--B--", Screens::BATTLE, 1},  // the tab already shown: shown again, with the sound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TabNames[int(c.press)]);
        Restart();
        EnterMenu();
        Seconds(0.5);
        int sounds = Sounds();
        Tap(TabObject(c.press));
        Seconds(0.5);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Sounds() - sounds, c.sounds);
        EXPECT_EQ(mover()->screen(),
                  c.press == Screens::SHOP || c.press == Screens::EVOLUTION ? Screens::BATTLE : c.press);
        for (Screens s :
             {Screens::SHOP, Screens::EQUIPMENT, Screens::BATTLE, Screens::PATH, Screens::EVOLUTION}) {
            EXPECT_NEAR(TabWidth(s), s == c.grown ? 344 : 184, 0.01) << int(s);
            EXPECT_EQ(LabelShown(s), s == c.grown) << int(s);
        }
    }
}

TEST_F(TabBarTest, TabPressesAreIgnoredDuringATalentUpgradeAndConnectOnceAfterIt) {
    Seconds(0.5);
    talents->OnTalentUpgradeStarted.Invoke();
    int sounds = Sounds();
    Tap(TabObject(Screens::EQUIPMENT));
    Seconds(0.5);
    EXPECT_EQ(Shown(), "--B--");
    EXPECT_EQ(Sounds(), sounds);
    // The result panel may be tapped again while it hides: each tap ends the upgrade once more.
    talents->OnTalentUpgradeEnded.Invoke();
    talents->OnTalentUpgradeEnded.Invoke();
    Tap(TabObject(Screens::EQUIPMENT));
    Seconds(0.5);
    EXPECT_EQ(Shown(), "-E---");
    EXPECT_EQ(Sounds(), sounds + 1);
}

// A tab changer on its own: the colour comes after half the change, and a change asked for while one
// runs is dropped (a tab left during its grow stays grown).
TEST_F(TabBarTest, AChangeColoursHalfwayAndDropsRequestsWhileItRuns) {
    VisualButtonSizeChanger* battle = tabs()->Changer(Screens::BATTLE);
    Seconds(0.5);
    auto* background = battle->tabElement()->gameObject()->GetComponent<Image>();
    battle->ShrinkButton(0.4f, 0, 104);
    Color grown = background->color();
    int frames = 0;
    while (background->color() == grown && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 13);  // the first 1/60 s frame past 0.2 s
    Seconds(0.5);
    EXPECT_NEAR(TabWidth(Screens::BATTLE), 184, 0.01);

    // EQUIPMENT then PATH at once: the equipment tab is still growing when it is left.
    Tap(TabObject(Screens::EQUIPMENT));
    Tap(TabObject(Screens::PATH));
    Seconds(0.5);
    EXPECT_NEAR(TabWidth(Screens::EQUIPMENT), 344, 0.01);
    EXPECT_FALSE(LabelShown(Screens::EQUIPMENT));
    EXPECT_NEAR(TabWidth(Screens::PATH), 344, 0.01);
    EXPECT_EQ(Shown(), "---P-");
}

}  // namespace
