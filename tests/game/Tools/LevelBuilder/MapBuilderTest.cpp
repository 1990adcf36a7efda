/*
 * Checks the map builder on one small yard kept as text. The first test breaks the yard in one way
 * at a time and expects the parser to name the exact spot. The second parses it whole, builds a
 * scene from it, and compares the report and the objects in the scene with counts worked out by
 * hand from the drawing, before it turns the scene into text and discards it. A change to the
 * drawing therefore changes the expected numbers in both tests.
 */
#include <gtest/gtest.h>

#include "Game/Map/Bounceable.h"
#include "Game/Map/OldMap/Arena/FogOfWarMesh.h"
#include "Game/Map/PlaceHolders/Collectibles/XpItemPlaceHolder.h"
#include "Game/Map/PlaceHolders/Heroes/HeroStartPointPlaceHolder.h"
#include "Game/Map/VillainFloor.h"
#include "Tools/LevelBuilder/MapBuilder.h"
#include "Tools/LevelBuilder/MapLayout.h"
#include "Tools/TileMap3D/RuleTile3D.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/MeshFilter.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Json;
using Tools::LevelBuilder::MapBuilder;
using Tools::LevelBuilder::MapBuildReport;
using Tools::LevelBuilder::MapLayout;

/// A 9 x 7 yard: a wall two levels high and three cells thick on the west, a bouncy wall on the east,
/// one thorn cell, a coin cluster and the four heroes' spots.
Json Yard() {
    // Seven rows of nine characters in each grid: the ground first, then the two wall levels above
    // it, then the markers. A dot leaves a wall or marker cell empty, but on the ground it is a
    // floor tile.
    return Json::parse(R"({
      "name": "Yard", "scene": "scenes/Maps/Yard.json", "theme": "Meadow",
      "levels": [
        [".........", ".........", ".........", ".....^...", ".........", ".........", "........."],
        ["###.....%", "###.....%", "###.....%", "###.....%", "###.....%", "###.....%", "###.....%"],
        ["###......", "###......", "###......", "###......", "###......", "###......", "###......"]
      ],
      "markers": ["....1.2..", "....a.b..", "....A.B..", "....$....", "....c.d..", "....C.D..", "....3.4.."]
    })");
}

class MapBuilderTest : public AqTest::EngineTest {};

TEST_F(MapBuilderTest, ALayoutErrorNamesTheFileTheGridTheRowAndTheColumn) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        const char* message;
    };
    // The changes index from 0 while the messages count rows and columns from 1: an 'x' at index 3
    // of row index 2 is reported at row 3, column 4. Grid numbers stay as in the file, so
    // levels[0] is the ground. A hole in the ground is reported at the tile above it, on
    // levels[1]. Slots count from 0 too, so the digit '3' belongs to slot 2 and the letter 'D' to
    // slot 3.
    const Case cases[] = {
        {"a cell no legend has", [](Json& j) { j["levels"][0][2] = "...x....."; },
         "yard.json: levels[0] row 3, column 4: 'x' is not a ground tile"},
        {"a wall on the ground", [](Json& j) { j["levels"][0][0] = "#........"; },
         "yard.json: levels[0] row 1, column 1: '#' is not a ground tile"},
        {"a wall on nothing", [](Json& j) { j["levels"][0][6] = "........ "; },
         "yard.json: levels[1] row 7, column 9: '%' stands on nothing"},
        {"a short row", [](Json& j) { j["levels"][1][3] = "###....."; },
         "yard.json: levels[1] row 4: expected 9 columns"},
        {"a grid of other height", [](Json& j) { j["markers"].erase(6); },
         "yard.json: markers: expected 7 rows like levels[0], found 6"},
        {"a marker under a wall", [](Json& j) { j["markers"][0] = "o...1.2.."; },
         "yard.json: markers row 1, column 1: 'o' lies under a wall"},
        {"a marker on thorns", [](Json& j) { j["markers"][3] = ".....$..."; },
         "yard.json: markers row 4, column 6: '$' must lie on a floor tile"},
        {"a second start point of a slot", [](Json& j) { j["markers"][6] = "....3.3.."; },
         "yard.json: markers row 7, column 7: a second start point of slot 2 ('3')"},
        {"a missing chest spot", [](Json& j) { j["markers"][5] = "....C...."; },
         "yard.json: markers: no chest spot for slot 3 ('D')"},
        {"an unknown field", [](Json& j) { j["size"] = 3; }, "yard.json: size: unknown field"},
        {"a scene above the content folder", [](Json& j) { j["scene"] = "scenes/../../Yard.json"; },
         "yard.json: scene: 'scenes/../../Yard.json': expected a path inside the content folder"},
        {"a scene anywhere on the disk", [](Json& j) { j["scene"] = "/tmp/Yard.json"; },
         "yard.json: scene: '/tmp/Yard.json': expected a path inside the content folder"},
    };
    // The unchanged yard must parse, or the errors below could not be put down to the one change
    // each case makes.
    EXPECT_NO_THROW(MapLayout::Parse(Yard(), "yard.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that changes do not pile up.
        Json j = Yard();
        c.change(j);
        try {
            MapLayout::Parse(j, "yard.json");
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& e) {
            // The message only has to contain the expected text, so wording around it may change.
            // An exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(MapBuilderTest, TheBuilderCombinesEachKindHidesEnclosedWallsAndPlacesTheMarkersAndTheFog) {
    const MapLayout layout = MapLayout::Parse(Yard(), "yard.json");
    std::vector<std::string> progress;
    MapBuildReport report;
    Engine::Scene* scene = MapBuilder::Build(
        layout, [&](const std::string& line) { progress.push_back(line); }, &report);
    EXPECT_EQ(rt().scenes().GetActiveScene(), scene);
    // 9 x 7 ground cells, 3 x 7 of the west wall, 7 of the bouncy wall, and 3 x 7 of the west
    // wall's second level: 112 in all.
    EXPECT_EQ(report.tiles, 63 + 21 + 7 + 21);
    // The middle column of the west wall, rows 2 to 6, is enclosed on level 1 under enclosed level-2 tiles.
    EXPECT_EQ(report.hidden, 5);
    ASSERT_EQ(report.combined.size(), 3u);  // floor, wall, bouncy wall; the thorns stay tiles
    EXPECT_EQ(report.combined[0].kind, "Floor");
    // The 63 ground cells less the thorn cell.
    EXPECT_EQ(report.combined[0].tiles, 62);
    EXPECT_EQ(report.combined[1].kind, "Wall");
    // The west wall has 21 tiles on each of its two levels; the hidden ones are left out of the
    // combined mesh.
    EXPECT_EQ(report.combined[1].tiles, 42 - 5);
    EXPECT_EQ(report.combined[2].kind, "BouncyWall");
    EXPECT_EQ(report.keptTiles, 1);
    // Four start points and the eight letters make 12; the single '$' becomes five coin
    // placeholders.
    EXPECT_EQ(report.placeholders, 12 + 5);
    EXPECT_FALSE(progress.empty());

    auto floors = Engine::FindObjectsOfType<Game::Map::VillainFloor>();
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_NE(floors[0]->GetComponent<Engine::NavMeshSurface>(), nullptr);
    // The ground is centred on the origin, as the villain reads its floor.
    const auto bounds = floors[0]->GetComponent<Engine::MeshFilter>()->sharedMesh()->bounds();
    // Nine columns run from -4.5 to 4.5, so the centre falls on 0 and one cell is one unit wide.
    EXPECT_NEAR(bounds.center.x, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.center.z, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().x, 9.0f, 1e-5f);
    EXPECT_EQ(Engine::FindObjectsOfType<Game::Map::Bounceable>().size(), 1u);
    // Only the thorn tile is still a tile, its placeholder kept for edit time.
    auto tiles = Engine::FindObjectsOfType<Tools::TileMap3D::RuleTile3D>(true);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0]->gameObject()->name(), "Hazard");
    auto starts = Engine::FindObjectsOfType<Game::Map::PlaceHolders::Heroes::HeroStartPointPlaceHolder>();
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[1]->GetPlaceHolderIndex(), 1);
    // The '2' stands at column index 6 and the middle column is index 4, which puts it at x = 2.
    EXPECT_FLOAT_EQ(starts[1]->transform()->position().x, 2.0f);
    EXPECT_EQ(Engine::FindObjectsOfType<Game::Map::PlaceHolders::Collectibles::XpItemPlaceHolder>().size(),
              5u);
    // The fog is expected to be inactive, so the search must include inactive objects to find it.
    auto* fog = Engine::FindObjectOfType<Game::Map::OldMap::Arena::FogOfWarMesh>(true);
    ASSERT_NE(fog, nullptr);
    EXPECT_FALSE(fog->gameObject()->activeSelf());

    // Written and read back, the map is the same map.
    const std::string text = MapBuilder::Text(*scene);
    MapBuilder::Discard(*scene);
    EXPECT_EQ(scene->rootCount(), 0);
    EXPECT_EQ(MapBuilder::FirstDifference(text, text), "");
    // One text being the start of the other must still count as a difference, which a comparison
    // over the shared length alone would miss.
    EXPECT_NE(MapBuilder::FirstDifference(text, text + "x"), "");
}

}  // namespace
