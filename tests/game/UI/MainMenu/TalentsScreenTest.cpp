/*
 * Runs the talents screen alone from its template, then inside the shipped menu, and checks what
 * an upgrade press does to the gold, the saved count, the shown texts and the analytics log as
 * time passes. A test prepares the save first and spawns the screen after it, and where it changes
 * gold or levels behind an open screen it calls Refresh() before reading texts. The waits are set
 * around two moments after a press: 1.0 s, when the roulette stops and the talent is saved, and
 * 1.5 s, when the result panel starts to come up.
 */
#include <gtest/gtest.h>

#include <set>

#include "Application/Data/Unit/Hero/Talent/TalentsData.h"
#include "MenuScreenFixture.h"
#include "UI/InteractableButton/UpgradeTalentButton.h"
#include "UI/MainMenu/TalentsScreen.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/ui/Text.h"
#include "game/UI/MainMenu/MenuFixture.h"
#include "support/StoreDamage.h"

namespace {

using Application::Data::Unit::Hero::Talent::TalentType;
using UI::MainMenu::TalentsScreen;

// Indexed by the integer value of TalentType, so the order must follow the enum. The card objects
// carry the same names after the prefix Card, as in Cards/CardArmor.
const char* const CardNames[] = {"Strength", "Power",  "Armor", "Agile", "Recover",
                                 "Glory",    "Magnet", "Light", "Boots"};

/// The PATH tab's talents screen on the shipped talents (prices 100, 140, 180, ...), on a save past the
/// tutorial, with the analytics client recorded.
class TalentsScreenTest : public AqTest::MenuScreenTest<AqTest::EngineTest> {
protected:
    // Prepare the save before calling this, since the first texts are read without a refresh. The
    // two event counters are not reset here, so a second call in one test goes on adding to them.
    void Open() {
        root_ = SpawnScreen("templates/UI/Menu/TalentsScreen.json");
        screen_ = root_->GetComponent<TalentsScreen>();
        screen_->OnTalentUpgradeStarted.Add([this] { ++started_; });
        screen_->OnTalentUpgradeEnded.Add([this] { ++ended_; });
    }
    std::string Text(const std::string& path) {
        return At(root_, path)->GetComponent<Engine::Text>()->text();
    }
    // For Glory and "LevelPlate/Level" the path becomes Cards/CardGlory/Visual/LevelPlate/Level.
    std::string CardText(TalentType t, const char* part) {
        return Text(std::string("Cards/Card") + CardNames[int(t)] + "/Visual/" + part);
    }
    Engine::Button* UpgradeButton() { return At(root_, "UpgradeButton")->GetComponent<Engine::Button>(); }
    // Asks the game's own button component for its state, while UpgradeButton() returns the engine
    // button that takes the press.
    bool UpgradeEnabled() {
        return At(root_, "UpgradeButton")
            ->GetComponent<UI::InteractableButton::UpgradeTalentButton>()
            ->IsEnabled();
    }
    Engine::Color CostColour() {
        return At(root_, "UpgradeButton/Visual/CostPlate/Cost")->GetComponent<Engine::Text>()->color();
    }
    // An active panel is not enough: its animator must have reached the Shown state, so a panel
    // still on its way in counts as not shown. The active check comes first, so the animator of an
    // inactive panel is not asked.
    bool ResultShown() {
        auto* result = At(root_, "ResultPanel");
        return result->activeSelf() &&
               result->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo().IsName(
                   Engine::Animator::StringToHash("Shown"));
    }
    static const Application::Data::Unit::Hero::Talent::TalentsData& Data() {
        return *Engine::AssetDatabase::Current().Load<Application::Data::Unit::Hero::Talent::TalentsData>(
            "data/Talents/Talents.json");
    }
    // Writes the stored level directly under the manager's own key, without going through an
    // upgrade. With the screen already open, call Refresh() before reading its texts.
    static void SetLevel(TalentType t, int level) {
        Engine::PlayerPrefs::SetInt(Application::Data::Talent::TalentsDataManager::LevelKey(t), level);
    }
    // The member hides the free function of the same name, so the call inside needs its AqTest
    // qualifier.
    std::vector<std::string> TransactionLog() const { return AqTest::TransactionLog(analytics_); }

    // Must stay declared before analytics_, which is constructed with a reference to it; members
    // are built in the order of their declaration.
    AqTest::ServiceCalls calls_;
    AqTest::RecordingAnalytics analytics_{calls_};
    Engine::GameObject* root_ = nullptr;
    TalentsScreen* screen_ = nullptr;
    int started_ = 0, ended_ = 0;
};

// The first upgrade ever costs the first price, lights the cards for a second, lands on Glory, shows
// the result half a second later, and reports the spend and then the upgrade with a count of 0.
TEST_F(TalentsScreenTest, TheFirstUpgradeCostsTheFirstPriceAndLandsOnGlory) {
    // With Node at 1 the tutorial counts as won and the lock panel is off; the lock panel test
    // below covers 0 as well.
    Engine::PlayerPrefs::SetInt("Node", 1);
    // Exactly the first price, so the purchase goes through and leaves 0, which is too little for
    // the second price of 140.
    Currency().GainGold(100);
    Open();
    EXPECT_EQ(Text("UpgradeButton/Visual/CostPlate/Cost"), "x100");
    EXPECT_TRUE(UpgradeEnabled());
    EXPECT_EQ(CardText(TalentType::Glory, "LevelPlate/Level"), "Locked");
    // Drops whatever the gold gain and the opening recorded, so the log compared below holds only
    // what the press causes.
    analytics_.events.clear();
    UpgradeButton()->Press();
    // No time has passed since the press: the gold, the count and the next price change at once,
    // while the talent itself waits for the roulette to stop.
    EXPECT_EQ(Currency().CurrentGold(), 0);
    EXPECT_EQ(Talents().GetNumberOfTalentUpgrades(), 1);
    EXPECT_EQ(Text("Count"), "Upgraded 1 times");
    EXPECT_EQ(Text("UpgradeButton/Visual/CostPlate/Cost"), "x140");
    EXPECT_EQ(CostColour(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(UpgradeEnabled());
    EXPECT_EQ(started_, 1);
    EXPECT_EQ(TransactionLog(), (std::vector<std::string>{"talents spend Gold Gold -100 0"}));

    // 0.95 s is still inside the 1.0 s of the roulette, and the 0.1 s after it leads to 1.05 s,
    // just past its end.
    Seconds(0.95);
    EXPECT_TRUE(screen_->IsDoingRouletteAnimation()) << "ten steps of 0.1 s";
    Seconds(0.1);
    EXPECT_FALSE(screen_->IsDoingRouletteAnimation());
    EXPECT_EQ(Talents().GetTalentLevel(TalentType::Glory), 1);
    EXPECT_EQ(CardText(TalentType::Glory, "LevelPlate/Level"), "Lv.1");
    EXPECT_EQ(TransactionLog().back(), "talents upgrade Glory 0 1 1");
    EXPECT_FALSE(ResultShown());
    // Brings the time since the press to 1.65 s: 1.0 s of roulette, 0.5 s of delay, and 0.15 s for
    // the panel to reach its Shown state.
    Seconds(0.6);
    EXPECT_TRUE(ResultShown());
    EXPECT_EQ(Text("ResultPanel/Card/Name"), "Glory");
    EXPECT_EQ(Text("ResultPanel/Card/Description"), "Extra skills at the start: 0 → 1");

    // The result panel answers its first tap only; the button stays off while the gold is short.
    auto* panel = At(root_, "ResultPanel")->GetComponent<Engine::Button>();
    // Both presses come without a frame between them, so the panel has to refuse the second one at
    // once and not when its hiding is over.
    panel->Press();
    panel->Press();
    EXPECT_EQ(ended_, 1);
    EXPECT_FALSE(UpgradeEnabled());
}

TEST_F(TalentsScreenTest, TheSecondUpgradeCostsTheSecondPriceAndMayLandOnAnyTalent) {
    Engine::PlayerPrefs::SetInt("Node", 1);
    // Glory at level 1 and a count of 1 are the save as the first upgrade leaves it, so the fixed
    // landing on Glory is behind and the draws are random.
    SetLevel(TalentType::Glory, 1);
    Engine::PlayerPrefs::SetInt("NumberOfTalentUpgrades", 1);
    // A set, so a talent hit several times in the twenty rounds counts once. The draws are random,
    // which is why the check at the end asks for more than four different talents and not for an
    // exact number.
    std::set<int> landed;
    Currency().GainGold(20000);
    Open();
    // Starts at 1 because one upgrade is already counted, so the loop variable is also the index
    // of the price due: round 1 pays entry 1, which is 140.
    for (int upgrade = 1; upgrade < 21; ++upgrade) {
        const int gold = Currency().CurrentGold();
        std::array<int, 9> before{};
        for (int t = 0; t < 9; ++t) before[size_t(t)] = Talents().GetTalentLevel(TalentType(t));
        UpgradeButton()->Press();
        EXPECT_EQ(gold - Currency().CurrentGold(), Data().GoldCostPerUpgrade()[size_t(upgrade)]);
        // Outlasts the roulette and the delay before the result, so the panel is up to take the
        // press that dismisses it. The 0.3 s after that press lets the panel go before the next
        // round.
        Seconds(1.7);
        At(root_, "ResultPanel")->GetComponent<Engine::Button>()->Press();
        Seconds(0.3);
        for (int t = 0; t < 9; ++t)
            if (Talents().GetTalentLevel(TalentType(t)) != before[size_t(t)]) landed.insert(t);
    }
    EXPECT_GT(landed.size(), 4u) << "drawn from all talents below their top, Glory included";
}

TEST_F(TalentsScreenTest, TalentsAtTheirTopAreNeverDrawnAndWithAllAtTheTopNothingIsOffered) {
    Engine::PlayerPrefs::SetInt("Node", 1);
    for (const auto& t : Data().Talents()) SetLevel(t->Type(), t->TopLevel());
    // Has to follow the loop, which has just put Power at its top as well. Lowered to 2, it is the
    // only talent left to draw.
    SetLevel(TalentType::Power, 2);
    Currency().GainGold(100000);
    Open();
    EXPECT_EQ(CardText(TalentType::Strength, "LevelPlate/Level"), "Max");
    EXPECT_EQ(CardText(TalentType::Power, "LevelPlate/Level"), "Lv.2");
    // One draw could hit Power by luck even if the others were still in the pool; fifty in a row
    // make that very unlikely.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(screen_->ChooseRandomTalent(), int(TalentType::Power));

    // Level 5 is Power's top, so the pool is now empty, which the draw reports as -1 and not as a
    // talent index.
    SetLevel(TalentType::Power, 5);
    screen_->Refresh();
    EXPECT_EQ(screen_->ChooseRandomTalent(), -1);
    EXPECT_EQ(Text("UpgradeButton/Visual/CostPlate/Cost"), "Max");
    EXPECT_FALSE(UpgradeEnabled()) << "no roulette without a talent to land on";
    // Calls the handler directly, past the disabled button, so the screen's own check is what must
    // refuse: no gold goes and no start is raised.
    screen_->OnUpgradeTalentPressed();
    EXPECT_EQ(Currency().CurrentGold(), 100000);
    EXPECT_EQ(started_, 0);
}

TEST_F(TalentsScreenTest, GoldEqualToThePriceEnablesTheButtonAndOneLessDoesNot) {
    struct Case {
        int gold;
        bool enabled;
        Engine::Color colour;
    };
    Engine::PlayerPrefs::SetInt("Node", 1);
    Open();
    // The two sides of the first price: 100 gives white text and a working button, 99 gives red
    // text and a disabled one.
    for (Case c : {Case{100, true, {1, 1, 1, 1}}, Case{99, false, {1, 0, 0, 1}}}) {
        // GainGold adds to what is there, so without the reset the second case would hold 199 gold
        // and not 99.
        Currency().Clear();
        Currency().GainGold(c.gold);
        screen_->Refresh();
        EXPECT_EQ(UpgradeEnabled(), c.enabled) << c.gold;
        EXPECT_EQ(CostColour(), c.colour) << c.gold;
    }
}

TEST_F(TalentsScreenTest, TheLockPanelCoversTheScreenUntilTheTutorialIsWon) {
    for (int node : {0, 1}) {
        Engine::PlayerPrefs::SetInt("Node", node);
        Open();
        EXPECT_EQ(At(root_, "LockPanel")->activeSelf(), node == 0) << node;
        // Takes this round's canvas away and lets a frame pass before the next round spawns its
        // screen.
        Engine::Destroy(canvas_);
        Frames(1);
    }
}

// Specified: the gold and the count are spent when the roulette starts, the talent is saved when it
// stops; a game closed in between has paid and gained nothing.
TEST_F(TalentsScreenTest, AGameClosedDuringTheRouletteHasPaidAndGainedNothing) {
    Engine::PlayerPrefs::SetInt("Node", 1);
    Currency().GainGold(100);
    Open();
    UpgradeButton()->Press();
    // Half of the 1.0 s roulette, so the payment is made and no talent has been saved yet.
    Seconds(0.5);
    // The checks after it read the preferences and not the managers, so they see what was stored
    // and not what was held in memory.
    Restart();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Gold"), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("NumberOfTalentUpgrades"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("GloryTalentLevel"), 0);
}

// A spend the store cannot save (a full disk) buys no draw: nothing is paid or counted, no roulette runs.
TEST_F(TalentsScreenTest, AnUpgradeWhoseSpendCannotBeSavedDrawsNothing) {
    Engine::PlayerPrefs::SetInt("Node", 1);
    Currency().GainGold(100);
    Open();
    // Set only after the 100 gold are saved, so the gain is stored and the write that fails is the
    // one for the spend.
    AqTest::RefuseWritesOf(Engine::PreferencesStore::Current().file(), "Gold");
    Engine::Log::Capture log;
    UpgradeButton()->Press();
    // Longer than the 1.5 s an accepted upgrade needs to bring up its result, so a roulette that
    // ran anyway would be noticed.
    Seconds(1.8);
    EXPECT_EQ(started_, 0);
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(Currency().CurrentGold(), 100);
    // Asks for the key and not for a value, since the count must not have been written at all, not
    // even as 0.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("NumberOfTalentUpgrades"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("GloryTalentLevel"), 0);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "dropped a batch"), 1u);
}

TEST_F(TalentsScreenTest, ATapOnACardShowsItsDescriptionAndHidesTheOneBefore) {
    Engine::PlayerPrefs::SetInt("Node", 1);
    SetLevel(TalentType::Armor, 2);
    Open();
    // The saved level is filled into the sentence: Armor at level 2 reads as 2 lower.
    EXPECT_EQ(CardText(TalentType::Armor, "Tooltip/Description"), "Every hit you take is 2 lower");
    auto state = [&](TalentType t) {
        return At(root_, std::string("Cards/Card") + CardNames[int(t)])
            ->GetComponent<Engine::Animator>()
            ->GetCurrentAnimatorStateInfo();
    };
    auto isState = [&](TalentType t, const char* name) {
        return state(t).IsName(Engine::Animator::StringToHash(name));
    };
    At(root_, "Cards/CardArmor")->GetComponent<Engine::Button>()->Press();
    Frames(1);
    EXPECT_TRUE(isState(TalentType::Armor, "Tooltip"));
    At(root_, "Cards/CardLight")->GetComponent<Engine::Button>()->Press();
    Frames(1);
    // One frame after the second press both cards have changed: Armor is on its way out while
    // Light is already open, so the two animations overlap.
    EXPECT_TRUE(isState(TalentType::Armor, "TooltipHiding"));
    EXPECT_TRUE(isState(TalentType::Light, "Tooltip"));
}

// The PATH tab's badge follows the gold against the next price, also after it was switched off and on.
TEST_F(TalentsScreenTest, TheTabBadgeIsOnWhileTheGoldPaysForTheNextUpgrade) {
    auto* root = AqTest::Spawn(R"({"$template": "templates/UI/Menu/TalentsTabBadge.json", "name": "Badge"})");
    Frames(1);
    auto* badge = At(root, "Indicator");
    EXPECT_FALSE(badge->activeSelf());
    Currency().GainGold(100);
    // No frame passes after the gain, so the badge has to react to the change of gold itself and
    // not to a later update.
    EXPECT_TRUE(badge->activeSelf());
    root->SetActive(false);
    root->SetActive(true);
    // Leaves 99, one short of the price. The badge can go off here only if it still follows the
    // gold after being switched off and on.
    Currency().RemoveGold(1);
    EXPECT_FALSE(badge->activeSelf());
}

/// The shipped menu with gold for one talent upgrade, past the tutorial.
class TalentsInTheMenu : public AqTest::MenuTest {
protected:
    void BeforeMenu() override {
        Engine::PlayerPrefs::SetInt("Node", 1);
        Application::Data::Currency::CurrencyDataManager::Instance()->GainGold(100);
    }
    bool Showing(const char* screen) {
        return Find("Screens")->transform()->Find(screen)->gameObject()->activeSelf();
    }
};

// From the upgrade press until the result panel is dismissed no tab press changes the screen.
TEST_F(TalentsInTheMenu, TheTabBarIsLockedWhileTheRouletteAndItsResultRun) {
    Tap(Find("PathTab"));
    auto* path = Find("PathScreen");
    EXPECT_TRUE(Find("PathTab")->transform()->Find("Badge/Indicator")->gameObject()->activeSelf())
        << "the gold pays for the first upgrade";
    Tap(path->transform()->Find("UpgradeButton")->gameObject());
    // The press has taken all 100 gold and the next upgrade costs 140, so the badge is off as soon
    // as the roulette starts.
    EXPECT_FALSE(Find("PathTab")->transform()->Find("Badge/Indicator")->gameObject()->activeSelf());
    Tap(Find("EquipmentTab"));
    EXPECT_TRUE(Showing("PathScreen")) << "during the roulette";
    // Past the 1.5 s at which the result comes up, so the next tab press meets the panel and not
    // the roulette.
    Seconds(1.7);
    Tap(Find("BattleTab"));
    EXPECT_TRUE(Showing("PathScreen")) << "while the result shows";
    Tap(path->transform()->Find("ResultPanel")->gameObject());
    // The same tab was ignored during the roulette. It works now with no wait after the panel's
    // tap, so the lock ends with the tap and not with the panel's hide animation.
    Tap(Find("EquipmentTab"));
    EXPECT_TRUE(Showing("EquipmentScreen"));
}

}  // namespace
