/*
 * Checks how RuleTile3D chooses a rule from the cells around it, creates that rule's object and
 * hides enclosed tiles, and how RuleTileList3D tidies its levels. The fixture's Tile registers a
 * tile as it makes it, and GenerateRuleTileMesh then looks for neighbours among the registered
 * ones, so all tiles of a scene are placed before any is generated. In a rule, 1 asks for a
 * neighbour of the same kind, -1 for none, and a field left alone accepts either. Every rule's
 * template has its own name, so the name of the created object tells which rule won.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/Tools/TileMap3D/TileMapFixture.h"

namespace {

using Engine::Vector3;
using Tools::TileMap3D::RuleTile3D;

class RuleTileTest : public AqTest::TileMapTest {
protected:
    void SetUp() override {
        TileMapTest::SetUp();
        // Cells are 2 wide and deep, so a neighbour is 2 units away and a lookup that steps by 1
        // unit finds nothing.
        grid->cellSize = {2.0f, 1.0f, 2.0f};
    }
    // An empty string stands for no created object, so a failed match shows up as a plain name
    // mismatch.
    static std::string CreatedName(const RuleTile3D* tile) {
        Engine::GameObject* created = Created(tile);
        return created ? created->name() : "";
    }
};

TEST_F(RuleTileTest, EachRuleFieldNamesOneNeighbourCell) {
    // Field, and the cell (in cells, +x right, +z top) it asks about.
    const struct {
        const char* field;
        int dx, dz;
    } cases[] = {{"TL", -1, 1}, {"T", 0, 1},    {"TR", 1, 1}, {"L", -1, 0},
                 {"R", 1, 0},   {"BL", -1, -1}, {"B", 0, -1}, {"BR", 1, -1}};
    float column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The two rules ask opposite things of the same cell, so exactly one of them matches
        // whether the cell is filled or not.
        Kind kind = MakeKind({MakeRule({{c.field, 1}}, "Needs"), MakeRule({{c.field, -1}}, "Refuses")});
        // Cases stand 20 apart and the lone tile 10 from its centre, five cells away, so none
        // counts as another's neighbour.
        column += 20;
        RuleTile3D* centre = Tile(kind, column, 0);
        // For TL in the first case the centre is at (20, 0) and this tile at (18, 2).
        Tile(kind, column + 2.0f * float(c.dx), 2.0f * float(c.dz));
        RuleTile3D* alone = Tile(kind, column + 10, 0);
        centre->GenerateRuleTileMesh();
        alone->GenerateRuleTileMesh();
        EXPECT_EQ(CreatedName(centre), "Needs");
        EXPECT_EQ(CreatedName(alone), "Refuses");
    }
}

TEST_F(RuleTileTest, TheFirstMatchingRuleWinsTurnsAndMovesTheTileAndAnAllEitherRuleIsTheFallback) {
    // The second rule would match the west tile too, so getting "East" there proves that order
    // decides.
    Kind kind = MakeKind({MakeRule({{"R", 1}}, "East", 90.0f, {0.0f, 0.5f, 0.25f}), MakeRule({}, "Any")});
    auto material = std::make_shared<Engine::Material>();
    kind->material = material;
    RuleTile3D* west = Tile(kind, 0, 0);
    RuleTile3D* east = Tile(kind, 2, 0);
    west->GenerateRuleTileMesh();
    east->GenerateRuleTileMesh();

    ASSERT_EQ(CreatedName(west), "East");
    EXPECT_EQ(CreatedName(east), "Any");
    Engine::GameObject* made = Created(west);
    EXPECT_NEAR(made->transform()->eulerAngles().y, 90.0f, 1e-3f);
    // The turn goes to the created object, but the offset moves the tile itself, here from the
    // origin to (0, 0.5, 0.25).
    const Vector3 moved = west->transform()->position();
    EXPECT_FLOAT_EQ(moved.y, 0.5f);
    EXPECT_FLOAT_EQ(moved.z, 0.25f);
    EXPECT_EQ(made->GetComponent<Engine::MeshRenderer>()->sharedMaterial(), material);
    EXPECT_FALSE(west->placeholder->activeSelf());

    // Generating again makes another object and moves the tile again.
    RuleTile3D* lifted = Tile(MakeKind({MakeRule({}, "Lift", 0, {0, 0.5f, 0})}), 10, 0);
    lifted->GenerateRuleTileMesh();
    lifted->GenerateRuleTileMesh();
    EXPECT_FLOAT_EQ(lifted->transform()->position().y, 1.0f);
    EXPECT_EQ(lifted->transform()->childCount(), 3) << "the placeholder and two created objects";
}

TEST_F(RuleTileTest, NoMatchingRuleShowsThePlaceholderWithTheKindsMaterialAndCreatesNothing) {
    Kind kind = MakeKind({MakeRule({{"T", 1}}, "North")});
    kind->material = std::make_shared<Engine::Material>();
    RuleTile3D* tile = Tile(kind, 0, 0);
    tile->GenerateRuleTileMesh();
    EXPECT_EQ(Created(tile), nullptr);
    // The fixture makes the placeholder inactive, so it can only be active here because generating
    // switched it on.
    ASSERT_TRUE(tile->placeholder->activeSelf());
    EXPECT_EQ(tile->placeholder->GetComponent<Engine::MeshRenderer>()->sharedMaterial(), kind->material);
}

TEST_F(RuleTileTest, ATileOfAnotherKindOrOffTheGridCountsAsAnEmptyCell) {
    // "Open" needs both cells empty, so counting either of the two tiles below as a neighbour
    // would give "Closed".
    Kind kind = MakeKind({MakeRule({{"R", -1}, {"T", -1}}, "Open"), MakeRule({}, "Closed")});
    Kind other = MakeKind({MakeRule({}, "Other")});
    RuleTile3D* tile = Tile(kind, 0, 0);
    Tile(other, 2, 0);         // right: another kind
    Tile(kind, 0.001f, 2.0f);  // top: off the grid by a millimetre
    tile->GenerateRuleTileMesh();
    EXPECT_EQ(CreatedName(tile), "Open");
}

TEST_F(RuleTileTest, ASecondTileAtAnOccupiedPositionIsNeverSeenAsANeighbour) {
    Kind kind = MakeKind({MakeRule({{"R", 1}}, "Joined"), MakeRule({}, "Alone")});
    Kind other = MakeKind({MakeRule({}, "Other")});
    Tile(other, 2, 0);
    RuleTile3D* second = Tile(kind, 2, 0);
    RuleTile3D* tile = Tile(kind, 0, 0);
    tile->GenerateRuleTileMesh();
    EXPECT_EQ(CreatedName(tile), "Alone");
    // The keys are (2, 0, 0) and (0, 0, 0). The first tile keeps its place, and its other kind
    // makes the cell read as empty even though a matching tile stands there as well.
    EXPECT_EQ(registry->ruleTileDict.size(), 2u);
    EXPECT_NE(registry->ruleTileDict.at(Vector3(2, 0, 0)).Get(), second->gameObject());
}

TEST_F(RuleTileTest, AnEnclosedTileIsHiddenOnlyUnderAGeneratedEnclosedTileOfTheSameName) {
    grid->cellSize = {1.0f, 1.0f, 1.0f};
    Kind kind = MakeKind({MakeRule({}, "Block")});
    // Three stacks of two 3 x 3 levels, apart: upper generated first; lower first; upper named otherwise.
    struct Case {
        const char* name;
        float x;
        bool upperFirst;
        const char* upperName;
        bool hidden;
    } cases[] = {{"upper level first", 0, true, "Wall", true},
                 {"lower level first", 10, false, "Wall", false},
                 {"upper of another name", 20, true, "Roof", false}};
    Level(1);
    // Tidying sets the height of each level from its index, and a tile takes that height when it
    // registers, so this must come before the tiles are made.
    registry->CleanTilemapList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RuleTile3D*> lower, upper;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                // z runs in the outer loop and x in the inner one, so index 4 is the centre, the
                // one tile of the nine with all eight neighbours.
                lower.push_back(Tile(kind, c.x + float(dx), float(dz), 0, "Wall"));
                upper.push_back(Tile(kind, c.x + float(dx), float(dz), 1, c.upperName));
            }
        // An active tile mesh of the centre tile (its placeholder is off once a rule matched).
        auto* decor = Engine::GameObject::Create("Decor", lower[4]->transform());
        decor->SetTag(Tools::TileMap3D::Tilemap3DTags::TileMeshTag);
        Engine::Ref<Engine::GameObject> decorRef(decor);
        // One whole level is generated before the other. A lower tile checks the tile above at
        // that moment, so with the lower level first the upper one is not generated yet and
        // nothing is hidden.
        for (auto* level : c.upperFirst ? std::vector{&upper, &lower} : std::vector{&lower, &upper})
            for (RuleTile3D* tile : *level) tile->GenerateRuleTileMesh();
        RuleTile3D* centre = lower[4];
        EXPECT_EQ(centre->IsHidden, c.hidden);
        EXPECT_EQ(decorRef.Get() == nullptr, c.hidden) << "its active tile meshes are removed";
        EXPECT_NE(centre->placeholder.Get(), nullptr) << "an inactive one stays";
        // A Ref reads as null once its object is destroyed. The plain pointer centre cannot tell,
        // and must not be used after the loop below has destroyed a hidden tile.
        Engine::Ref<Engine::GameObject> kept(centre->gameObject());
        for (RuleTile3D* tile : lower) tile->DestroyHidden();
        EXPECT_EQ(kept.Get() == nullptr, c.hidden);
        EXPECT_FALSE(upper[4]->IsHidden) << "nothing lies above the upper level";
    }
}

TEST_F(RuleTileTest, TidyingTheLevelsDropsTheMissingOnesAndPlacesTheOthersByTheIndexTheyHadWhenVisited) {
    grid->cellSize = {1.0f, 1.5f, 1.0f};
    registry->startHeight = 0.25f;
    Engine::GameObject* a = Level(0);
    Engine::GameObject* missing = Level(1);
    Engine::GameObject* c = Level(2);
    Engine::DestroyImmediate(missing);
    registry->CleanTilemapList();
    ASSERT_EQ(registry->tilemapLevels.size(), 2u);
    EXPECT_EQ(registry->tilemapLevels[0].Get(), a);
    EXPECT_EQ(registry->tilemapLevels[1].Get(), c);
    EXPECT_EQ(a->name(), "Level (0)");
    EXPECT_EQ(c->name(), "Level (2)");
    EXPECT_FLOAT_EQ(a->transform()->position().y, 0.25f);
    // The level was at index 2 when visited, though it ends at 1: 0.25 + 2 x 1.5 = 3.25. Its final
    // index would give 1.75.
    EXPECT_FLOAT_EQ(c->transform()->position().y, 3.25f);
}

TEST_F(RuleTileTest, ATileTakesItsLevelsHeightWhenItRegistersAndInPlayDropsItsPlaceholder) {
    Level(0)->transform()->SetPosition({0, 2.0f, 0});
    Kind kind = MakeKind({MakeRule({}, "Block")});
    RuleTile3D* tile = Tile(kind, 4, 6);
    EXPECT_EQ(tile->transform()->position(), Vector3(4, 2, 6));
    EXPECT_EQ(tile->ruleTileController.Get(), registry);

    // Outside the tools' edit time a waking tile removes its placeholder.
    auto* g = Engine::GameObject::Create("Played");
    auto* placeholder = Engine::GameObject::Create("Placeholder", g->transform());
    // Inactive before the component is added, so the tile wakes only after its placeholder is set
    // and edit time has ended.
    g->SetActive(false);
    auto* played = g->AddComponent<RuleTile3D>();
    played->placeholder = placeholder;
    LeaveEditTime();
    g->SetActive(true);
    Frames(1);
    EnterEditTime();
    EXPECT_EQ(played->placeholder.Get(), nullptr);
}

}  // namespace
