#include <gtest/gtest.h>

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Progression/EnergyDataManager.h"
#include "Game/GameManager.h"
#include "UI/MainMenu/RewardUIParticleManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UtcClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using Application::Data::Currency::CurrencyDataManager;
using Application::Data::Progression::EnergyDataManager;
using Engine::GameObject;
using Engine::PlayerPrefs;
using UI::MainMenu::RewardUIParticleManager;

/// The game's loop as a player goes round it, headless: the menu's battle button, a match won, its
/// rewards panel, back to the menu where the rewards fly in, a piece and a talent upgraded, and the next
/// match.
class MenuLoop : public AqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Game::GameManager::ForceEnableHacks(true);  // W wins the match once it has started
    }
    void TearDown() override {
        Game::GameManager::ForceEnableHacks(false);
        EngineTest::TearDown();
    }
    int Scene() { return rt().scenes().GetActiveScene()->buildIndex(); }
    GameObject* Live(const char* name) {
        GameObject* g = GameObject::Find(name);
        return g && g->activeInHierarchy() ? g : nullptr;
    }
    /// Steps until `done` holds, at most `seconds`; false when it never did.
    template <class F>
    bool Until(F&& done, double seconds) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    void Tap(GameObject* widget) {
        ASSERT_NE(widget, nullptr);
        auto c = widget->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        Engine::Vector2 at((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
        Engine::Input::Current()->Queue({Engine::PlatformEvent::Kind::FingerDown, 0, at});
        Frames(1);
        Engine::Input::Current()->Queue({Engine::PlatformEvent::Kind::FingerUp, 0, at});
        Frames(1);
    }
    void PressKey(Engine::KeyCode key) {
        Engine::Input::Current()->Queue({.kind = Engine::PlatformEvent::Kind::KeyDown, .key = key});
        Frames(1);
        Engine::Input::Current()->Queue({.kind = Engine::PlatformEvent::Kind::KeyUp, .key = key});
        Frames(1);
    }
    Engine::UtcClock::Override clock{1700000000};  // the energy refills by the wall clock
    /// From the menu: the battle button, the arena, the match won, its rewards panel.
    void WinAMatchFromTheMenu() {
        Tap(Live("BattleButton"));
        ASSERT_TRUE(Until([&] { return Scene() == 2 && Engine::FindObjectOfType<Game::GameManager>(); }, 5));
        // The win key counts once the start sequence has run and play has begun.
        ASSERT_TRUE(Until(
            [&] {
                PressKey(Engine::KeyCode::W);
                return Live("Leave") != nullptr;
            },
            40));
        Frames(30);  // the panel has queued its rewards
    }
};

TEST_F(MenuLoop, AMatchFromTheMenuPaysRewardsThatFlyInAndUpgradeAPieceAndATalentBeforeTheNextMatch) {
    {
        Engine::Log::Capture quiet;
        rt().scenes().LoadSceneNow(0);
        Frames(1);
        PlayerPrefs::SetInt("TutorialCleared", 1);
        PlayerPrefs::SetInt("Node", 1);
        // Materials of every kind from earlier matches, so whichever piece the match draws can be upgraded.
        for (const char* kind : {"Helm", "Armor", "Boots", "Cape", "Locket", "Ring"})
            PlayerPrefs::SetInt(std::string(kind) + "Materials", 5);
        rt().scenes().LoadSceneNow(1, Engine::LoadSceneMode::Single);
        Seconds(1.5);
    }
    Engine::Log::Capture log;
    WinAMatchFromTheMenu();
    EXPECT_FLOAT_EQ(EnergyDataManager::Instance()->GetEnergy(), 15);
    EXPECT_EQ(PlayerPrefs::GetInt("Node"), 2) << "a win moves the node on";
    const int gold = CurrencyDataManager::Instance()->CurrentGold();
    ASSERT_GT(gold, 0);
    auto& particles = *RewardUIParticleManager::Instance();
    EXPECT_GT(particles.goldParticlesToCreate(), 0);
    EXPECT_EQ(particles.equipmentParticlesToCreate().size(), 2u) << "first place: two pieces";

    Tap(Live("Leave"));
    ASSERT_TRUE(Until([&] { return Scene() == 1; }, 5));
    Frames(2);  // the menu has started
    EXPECT_EQ(Live("LevelTitle")->GetComponent<Engine::Text>()->text(), "1-2 Slime Hunt");
    int landed = 0;
    auto token = particles.OnGoldParticleReached.Add([&] { ++landed; });
    Seconds(4);
    particles.OnGoldParticleReached.Remove(token);
    EXPECT_GT(landed, 0);
    EXPECT_EQ(particles.goldParticlesToCreate(), 0);
    EXPECT_TRUE(particles.equipmentParticlesToCreate().empty());
    EXPECT_EQ(Live("GoldAmount")->GetComponent<Engine::Text>()->text(), std::to_string(gold));

    // The rewards at work: a piece won is upgraded on the equipment screen, then a talent on the path's.
    Tap(Live("EquipmentTab"));
    Seconds(0.5);
    ASSERT_NE(Live("Inventory"), nullptr);
    Engine::Transform* inventory = Live("Inventory")->transform()->Find("Grid");
    ASSERT_NE(inventory, nullptr);
    ASSERT_EQ(inventory->childCount(), 2);
    Tap(inventory->GetChild(0)->gameObject());
    Seconds(0.5);
    Tap(Live("LevelUpButton"));
    Seconds(0.3);
    EXPECT_EQ(PlayerPrefs::GetInt("NumberOfEquipmentUpgrades"), 1);
    ASSERT_NE(Live("Detail"), nullptr);
    Tap(Live("Detail")->transform()->Find("Window/Close")->gameObject());
    Tap(Live("PathTab"));
    Seconds(0.5);
    Tap(Live("UpgradeButton"));
    ASSERT_TRUE(Until([&] { return Live("ResultPanel") != nullptr; }, 3));
    Seconds(0.5);
    Tap(Live("ResultPanel"));
    EXPECT_EQ(PlayerPrefs::GetInt("NumberOfTalentUpgrades"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("GloryTalentLevel"), 1) << "the first talent upgrade lands on Glory";
    EXPECT_LT(CurrencyDataManager::Instance()->CurrentGold(), gold);
    Seconds(0.5);
    Tap(Live("BattleTab"));
    Seconds(0.5);

    WinAMatchFromTheMenu();
    EXPECT_EQ(PlayerPrefs::GetInt("Node"), 3);
    EXPECT_FLOAT_EQ(EnergyDataManager::Instance()->GetEnergy(), 10);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
}

}  // namespace
