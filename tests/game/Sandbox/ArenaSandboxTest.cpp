/*
 * Plays the arena once for each node of the node list and checks the state it settles into. The
 * fixture loads scene 0 first, so the persistent managers exist before a node is chosen. Each
 * round then sets the node, loads the arena in Single mode, waits for the sandbox to play, and
 * reads heroes, placeholders, hazards, fog and quests. The sandbox is looked up again in each
 * round because the load replaces the scene it lived in.
 */
#include <gtest/gtest.h>

#include "Application/Data/Progression/NodeManager.h"
#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Game/Map/CoinHotSpotManager.h"
#include "Game/Map/OldMap/Arena/FogOfWar.h"
#include "Game/Map/PlaceHolders/PlaceHolder.h"
#include "Game/Map/PlaceHolders/PlaceHolderManager.h"
#include "Game/Map/Stats/EnvironmentContactDamage.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Sandbox/ArenaSandbox.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using Application::Data::Progression::ProgressionDataManager;

/// The arena from the splash screen's saved-state managers on, on every level of the node list.
class ArenaSandboxTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Log::Capture quiet;
        rt().scenes().LoadSceneNow(0);  // the persistent managers stay
    }
};

TEST_F(ArenaSandboxTest, EveryLevelsMapArrivesInTheArenaAndIsPlayedWithItsPlaceholdersHotSpotsHazardsAndFog) {
    const int levels = int(Application::Data::Progression::NodeManager::Instance()->levels().size());
    // The loop below runs on this size, so an empty list would pass without playing a level; the
    // fixed count rules that out.
    ASSERT_EQ(levels, 11);
    for (int node = 0; node < levels; ++node) {
        auto level = Application::Data::Progression::NodeManager::Instance()->levels()[size_t(node)];
        SCOPED_TRACE(level->SceneTitle());
        ProgressionDataManager::Instance()->SetNode(node);
        // Opened before the load, so errors raised while the scene starts up count as well as
        // those during play.
        Engine::Log::Capture log;
        rt().scenes().LoadSceneNow("scenes/Arena.json", Engine::LoadSceneMode::Single);
        auto* sandbox = Engine::FindObjectOfType<Sandbox::ArenaSandbox>();
        ASSERT_NE(sandbox, nullptr);
        // Play may take up to 30 frames to begin; the loop stops as soon as it does, and the
        // assertion after it tells a start from a timeout.
        for (int frame = 0; frame < 30 && !sandbox->Playing(); ++frame) Frames(1);
        ASSERT_TRUE(sandbox->Playing());
        Frames(30);
        EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u)
            << (log.Texts(Engine::Log::Level::Error).empty() ? "" : log.Texts(Engine::Log::Level::Error)[0]);
        // The map came in: every placeholder was used, the heroes stand where the map put them.
        EXPECT_NE(rt().scenes().GetSceneByBuildIndex(level->SceneNumber()), nullptr);
        EXPECT_TRUE(Engine::FindObjectsOfType<Game::Map::PlaceHolders::PlaceHolder>().empty());
        auto* heroes = Game::Unit::Hero::HeroManager::Instance();
        ASSERT_EQ(heroes->NumberOfHeroes(), 4);
        auto* player = heroes->GetHero(0);
        EXPECT_TRUE(player->IsAlive());
        auto* placeholders = Game::Map::PlaceHolders::PlaceHolderManager::Instance();
        EXPECT_GE(placeholders->GetCoinList().size(), 5u);
        EXPECT_FALSE(placeholders->GetEnemyList().empty());
        EXPECT_FALSE(Game::Map::CoinHotSpotManager::Instance()->GetHotSpots().empty());
        EXPECT_FALSE(Engine::FindObjectsOfType<Game::Map::Stats::EnvironmentContactDamage>().empty());
        // The fog is on and already clear around the player's hero, which the quest panel follows.
        auto* fog = Game::Map::OldMap::Arena::FogOfWar::Instance();
        // With the fog off, an uncovered hero would prove nothing, so this must hold first.
        ASSERT_TRUE(fog->IsEnabled());
        EXPECT_FALSE(fog->IsPointCoveredByFog(player->transform()->position(), 0.5f));
        EXPECT_GE(Game::Quest::QuestManager::Instance()->CurrentStepIndex(0), 0);
        // Hero 1 stands for the computer heroes: its step index must be negative in the tutorial
        // and 0 or more elsewhere.
        EXPECT_EQ(Game::Quest::QuestManager::Instance()->CurrentStepIndex(1) >= 0, !level->IsTutorial())
            << "computer heroes have no quest in the tutorial";
    }
}

}  // namespace
