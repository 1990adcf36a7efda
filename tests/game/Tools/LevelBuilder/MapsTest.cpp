/*
 * Holds the shipped maps to their layouts, to the levels and to the game's needs. The first test
 * rebuilds each layout and compares its text with the committed scene; the second matches the
 * scenes the levels name with those the layouts build; the third loads each committed scene and
 * tries its navigation meshes. The third works on the stored scenes, so its results speak for the
 * layouts only while the first one passes.
 */
#include <gtest/gtest.h>

#include <set>

#include "Application/Data/Progression/LevelData.h"
#include "Game/Map/Bounceable.h"
#include "Game/Map/OldMap/Arena/FogOfWarMesh.h"
#include "Game/Map/PlaceHolders/Collectibles/ChestPlaceHolder.h"
#include "Game/Map/PlaceHolders/Collectibles/KeyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Collectibles/XpItemPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/BatEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Heroes/HeroStartPointPlaceHolder.h"
#include "Game/Map/PlaceHolders/MapValidation.h"
#include "Game/Map/Stats/EnvironmentContactDamage.h"
#include "Game/Map/VillainFloor.h"
#include "Tools/LevelBuilder/MapBuilder.h"
#include "Tools/LevelBuilder/MapLayout.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/serialize/AssetDatabase.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Vector3;
using Tools::LevelBuilder::MapBuilder;
using Tools::LevelBuilder::MapLayout;
namespace PlaceHolders = Game::Map::PlaceHolders;

class MapsTest : public AqTest::EngineTest {};

TEST_F(MapsTest, EveryCommittedMapSceneIsWhatItsLayoutBuilds) {
    const auto layouts = MapBuilder::Layouts();
    // Without layouts the loop would check nothing and the test would pass.
    ASSERT_FALSE(layouts.empty());
    for (const std::string& path : layouts) {
        SCOPED_TRACE(path);
        const MapLayout layout = MapLayout::Load(path);
        Engine::Scene* scene = MapBuilder::Build(layout);
        const std::string built = MapBuilder::Text(*scene);
        // The built scene is dropped as soon as its text is taken, so scenes do not pile up from
        // one layout to the next.
        MapBuilder::Discard(*scene);
        const std::string committed = MapBuilder::CommittedText(layout);
        // A missing scene ends the test here, while a scene that differs is only noted and the
        // next layout is still compared.
        ASSERT_FALSE(committed.empty()) << layout.scene << " is missing: run arena-quest-tools build-maps";
        EXPECT_EQ(MapBuilder::FirstDifference(built, committed), "")
            << layout.scene << " differs from " << path << ": run arena-quest-tools build-maps";
    }
}

TEST_F(MapsTest, EveryLevelNamesTheBuildIndexOfAMapOfItsOwnBuiltFromALayout) {
    std::set<std::string> built, named;
    for (const std::string& path : MapBuilder::Layouts()) built.insert(MapLayout::Load(path).scene);
    for (const std::string& path : Engine::AssetDatabase::Current().List("data/Levels")) {
        SCOPED_TRACE(path);
        auto level = Engine::AssetDatabase::Current().Load<Application::Data::Progression::LevelData>(path);
        const std::string scene = rt().scenes().ScenePathByBuildIndex(level->SceneNumber());
        EXPECT_TRUE(built.count(scene)) << scene;
        // The insert reports false when the scene is already in the set, which is how a second
        // level on the same map shows up.
        EXPECT_TRUE(named.insert(scene).second) << scene << " is named by two levels";
    }
    // The checks in the loop cannot see a map that no level names. With maps A and B and a single
    // level on A, each of them passes, but {A} is not {A, B}.
    EXPECT_EQ(named, built) << "every map belongs to a level";
}

TEST_F(MapsTest, EveryMapValidatesBuildsItsNavigationMeshesAndReachesEverySpotFromEveryStartPoint) {
    for (const std::string& path : MapBuilder::Layouts()) {
        SCOPED_TRACE(path);
        const MapLayout layout = MapLayout::Load(path);
        // Single mode removes the map before, so the counts of exactly one below hold for this map
        // alone.
        rt().scenes().LoadSceneNow(layout.scene, Engine::LoadSceneMode::Single);
        EXPECT_NO_THROW(PlaceHolders::MapValidation::Validate());
        // What every map brings besides its placeholders.
        EXPECT_EQ(Engine::FindObjectsOfType<Game::Map::VillainFloor>().size(), 1u);
        // Searches inactive objects as well, since the builder leaves the fog switched off.
        EXPECT_EQ(Engine::FindObjectsOfType<Game::Map::OldMap::Arena::FogOfWarMesh>(true).size(), 1u);
        EXPECT_FALSE(Engine::FindObjectsOfType<Game::Map::Bounceable>().empty()) << "bouncy walls";
        EXPECT_FALSE(Engine::FindObjectsOfType<Game::Map::Stats::EnvironmentContactDamage>().empty())
            << "hazards";
        for (int agent = 0; agent < 4; ++agent) {
            EXPECT_TRUE(Engine::NavMesh::IsBuilt(agent)) << "agent type " << agent;
            // A mesh can be built and still hold no polygon, so both are checked.
            EXPECT_GT(Engine::NavMesh::PolygonCount(agent), 0) << "agent type " << agent;
        }
        // True when the agent's mesh has a point within 0.6 of the spot; the mask -1 has all bits
        // set and so admits every area. Where the point lies is not used.
        auto onMesh = [](const Engine::Component* spot, int agent) {
            Engine::NavMeshHit hit;
            const Vector3 at = spot->transform()->position();
            return Engine::NavMesh::SamplePosition(at, hit, 0.6f, Engine::NavMeshQueryFilter{agent, -1});
        };
        // Collects what a hero has to reach. The start points stay apart because they are where
        // the routes begin.
        std::vector<const Engine::Component*> spots;
        for (auto* s : Engine::FindObjectsOfType<PlaceHolders::Collectibles::KeyPlaceHolder>())
            spots.push_back(s);
        for (auto* s : Engine::FindObjectsOfType<PlaceHolders::Collectibles::ChestPlaceHolder>())
            spots.push_back(s);
        for (auto* s : Engine::FindObjectsOfType<PlaceHolders::Collectibles::XpItemPlaceHolder>())
            spots.push_back(s);
        const auto starts = Engine::FindObjectsOfType<PlaceHolders::Heroes::HeroStartPointPlaceHolder>();
        ASSERT_EQ(starts.size(), 4u);
        for (auto* spot : spots) EXPECT_TRUE(onMesh(spot, 0)) << spot->gameObject()->name();
        for (auto* start : starts) {
            // Stops at a start point off the mesh, which would otherwise fail once more for each
            // spot it cannot reach.
            ASSERT_TRUE(onMesh(start, 0)) << start->gameObject()->name();
            for (auto* spot : spots) {
                Engine::NavMeshPath route;
                const Vector3 to = spot->transform()->position();
                const bool found = Engine::NavMesh::CalculatePath(start->transform()->position(), to,
                                                                  Engine::NavMeshQueryFilter{0, -1}, route);
                // The order matters: the last corner is read only once a complete route is known
                // to exist. It must also end within 0.6 of the spot, the same reach as in onMesh.
                EXPECT_TRUE(found && route.status == Engine::NavMeshPathStatus::PathComplete &&
                            glm::length(route.corners.back() - to) < 0.6f)
                    << start->gameObject()->name() << " to " << spot->gameObject()->name();
            }
        }
        // The search is by the base type, so what the four casts do not skip is taken for an
        // enemy. A new placeholder that is no enemy has to be added to the casts, or it is tested
        // on an enemy's mesh.
        for (auto* enemy : Engine::FindObjectsOfType<PlaceHolders::PlaceHolder>()) {
            if (dynamic_cast<PlaceHolders::Heroes::HeroStartPointPlaceHolder*>(enemy) ||
                dynamic_cast<PlaceHolders::Collectibles::KeyPlaceHolder*>(enemy) ||
                dynamic_cast<PlaceHolders::Collectibles::ChestPlaceHolder*>(enemy) ||
                dynamic_cast<PlaceHolders::Collectibles::XpItemPlaceHolder*>(enemy))
                continue;
            // Bats are tested on agent type 2 and the other enemies on type 1; the heroes' spots
            // above use type 0.
            const int agent = dynamic_cast<PlaceHolders::Enemies::BatEnemyPlaceHolder*>(enemy) ? 2 : 1;
            EXPECT_TRUE(onMesh(enemy, agent)) << enemy->gameObject()->name();
        }
    }
}

}  // namespace
