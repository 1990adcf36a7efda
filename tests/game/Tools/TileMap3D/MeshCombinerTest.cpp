/*
 * Checks how MeshCombiner merges the meshes of same-named tiles into child objects of the
 * combiner. A test puts tiles on fixture levels, makes a combiner that lists some of those levels,
 * calls CombineMeshes and then inspects the children made. The combiner component is gone after
 * that call, so results are read through combinerObject, which outlives it. The meshes built here
 * are small and regular, so the expected vertex and triangle counts can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "Game/Map/Bounceable.h"
#include "Tools/TileMap3D/MeshCombiner.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/Tools/TileMap3D/TileMapFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Tools::TileMap3D::MeshCombiner;

class MeshCombinerTest : public AqTest::TileMapTest {
protected:
    /// A zigzag strip of `count` distinct vertices, every one used by a triangle.
    static std::shared_ptr<const Engine::Mesh> Strip(int count) {
        // Neighbours lie 0.001 apart in x and alternate in y, so no two corners weld and no
        // triangle is flat. A strip of 2,500 therefore still counts 2,500 vertices after the
        // merge.
        auto mesh = std::make_shared<Engine::Mesh>();
        for (int i = 0; i < count; ++i)
            mesh->vertices.push_back({float(i) * 0.001f, float(i % 2) * 0.001f, 0});
        // Written as i + 2 < count because count - 2 would wrap for an unsigned count below 2. A
        // count of 4 gives {0, 1, 2} and {1, 2, 3}.
        for (uint32_t i = 0; i + 2 < uint32_t(count); ++i)
            mesh->indices.insert(mesh->indices.end(), {i, i + 1, i + 2});
        return mesh;
    }
    /// A unit square at the origin facing up, as two triangles.
    static std::shared_ptr<const Engine::Mesh> Square() {
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->vertices = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
        // The winding decides the facing: the first triangle's edges from corner 0 are (0, 0, 1)
        // and (1, 0, 1), whose cross product is (0, 1, 0), straight up.
        mesh->indices = {0, 1, 2, 0, 2, 3};
        return mesh;
    }
    /// A tile of the given name on a level, its mesh on a child.
    GameObject* MeshTile(GameObject* level, const std::string& name, float x,
                         std::shared_ptr<const Engine::Mesh> mesh) {
        auto* tile = GameObject::Create(name, level->transform());
        tile->SetTag(Tools::TileMap3D::Tilemap3DTags::TileTag);
        tile->transform()->SetLocalPosition({x, 0, 0});
        auto* holder = GameObject::Create("Mesh", tile->transform());
        auto* filter = holder->AddComponent<Engine::MeshFilter>();
        // The filter is added even for a null mesh, which gives a tile that has a mesh holder with
        // nothing in it.
        if (mesh) filter->SetSharedMesh(std::move(mesh));
        return tile;
    }
    // Builds a combiner with a renderer and a fresh material of its own beside it. Levels holds
    // just the levels passed in, so a level made by the fixture takes part only when a test lists
    // it.
    MeshCombiner* Combiner(const std::string& tileName, std::vector<GameObject*> listed) {
        auto* g = GameObject::Create(tileName + " Combiner", root->transform());
        auto* renderer = g->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>());
        auto* combiner = g->AddComponent<MeshCombiner>();
        combiner->TileName = tileName;
        for (GameObject* level : listed) combiner->Levels.emplace_back(level);
        // A later call replaces this, so CombinedObjects reads the children of the newest combiner
        // only.
        combinerObject = g;
        return combiner;
    }
    // The children come in the order they were made, so index b is the b-th batch closed.
    std::vector<GameObject*> CombinedObjects() const {
        std::vector<GameObject*> out;
        for (Engine::Transform* child : combinerObject->transform()->children())
            out.push_back(child->gameObject());
        return out;
    }
    static size_t VertexCount(GameObject* combined) {
        return combined->GetComponent<Engine::MeshFilter>()->sharedMesh()->vertices.size();
    }
    GameObject* combinerObject = nullptr;
};

TEST_F(MeshCombinerTest, ABatchClosesWithTheMeshThatCarriesItsRunningSumPastTheLimit) {
    const struct {
        int tiles;
        std::vector<size_t> batches;  // tiles per combined object
    } cases[] = {
        {30, {27, 3}},  // 27 x 2,500 = 67,500 passes 65,000
        {26, {26}},     // exactly 65,000 does not close
        {27, {27, 0}},  // closed by the last tile: a final empty object still comes
        {0, {0}},       // nothing to combine: one empty object
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiles);
        // Asking for the index one past the end makes exactly one new level, so each case starts
        // without the tiles of the case before.
        GameObject* level = Level(int(levels.size()));
        // A strip is about 2.5 long and the tiles stand 10 apart, so no corners or faces of two
        // tiles meet and the batch totals stay exact multiples of 2,500.
        for (int i = 0; i < c.tiles; ++i) MeshTile(level, "Wall", float(i) * 10.0f, Strip(2500));
        MeshCombiner* combiner = Combiner("Wall", {level});
        Engine::Log::Capture log;
        combiner->CombineMeshes(0, false, false, 0);
        std::vector<GameObject*> made = CombinedObjects();
        ASSERT_EQ(made.size(), c.batches.size());
        for (size_t b = 0; b < made.size(); ++b) {
            EXPECT_EQ(made[b]->name(), "SubCombined - Wall Tiles");
            EXPECT_EQ(VertexCount(made[b]), c.batches[b] * 2500);
        }
        // One message comes per batch closed by the limit, and the last object adds none: 30 tiles
        // log it once, 26 tiles not at all.
        EXPECT_EQ(log.Count(Engine::Log::Level::Info, "Too Many Vertices to combine full mesh"),
                  c.batches.size() - 1);
        // No frame runs between the merge and these checks, so both components must be gone by the
        // time CombineMeshes returns.
        EXPECT_EQ(combinerObject->GetComponent<MeshCombiner>(), nullptr);
        EXPECT_EQ(combinerObject->GetComponent<Engine::MeshRenderer>(), nullptr);
        Engine::DestroyImmediate(level);
    }
}

TEST_F(MeshCombinerTest, OnlyTilesOfItsNameOnTheListedLevelsAreMergedAndHidden) {
    GameObject* listed = Level(0);
    GameObject* unlisted = Level(1);
    // The other two tiles each differ from this one in a single respect, name or level, so either
    // filter failing shows up on its own.
    GameObject* merged = MeshTile(listed, "Wall", 0, Square());
    GameObject* otherName = MeshTile(listed, "Floor", 2, Square());
    GameObject* otherLevel = MeshTile(unlisted, "Wall", 4, Square());
    Combiner("Wall", {listed})->CombineMeshes(0, false, false, 0);
    EXPECT_FALSE(merged->activeSelf());
    EXPECT_TRUE(otherName->activeSelf());
    EXPECT_TRUE(otherLevel->activeSelf());
    ASSERT_EQ(CombinedObjects().size(), 1u);
    // One square has 4 vertices; a second one wrongly merged from x = 2 or x = 4 shares no corner
    // with it and would make 8.
    EXPECT_EQ(VertexCount(CombinedObjects()[0]), 4u);
}

TEST_F(MeshCombinerTest, CombinedObjectsTakeTheLayerBounceVisibilityHeightAndTheCombinersMaterials) {
    GameObject* level = Level(0);
    MeshTile(level, "Wall", 0, Square());
    MeshTile(level, "Wall", 1, Square());
    MeshCombiner* combiner = Combiner("Wall", {level});
    // Read before the merge, because the combiner's renderer is removed by it.
    auto material = combinerObject->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    combiner->CombineMeshes(9, true, true, 0.5f);
    GameObject* combined = CombinedObjects().at(0);
    EXPECT_EQ(combined->layer(), 9);
    EXPECT_TRUE(combined->isStatic());
    EXPECT_NE(combined->GetComponent<Game::Map::Bounceable>(), nullptr);
    auto* renderer = combined->GetComponent<Engine::MeshRenderer>();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(renderer->sharedMaterial(), material);
    EXPECT_FLOAT_EQ(combined->transform()->position().y, 0.5f);
    // Not drawn, but it still collides: a ray from above meets the raised squares.
    Engine::RaycastHit hit;
    // x = 0.5 is the seam between the squares centred on 0 and 1. The ray starts at y = 5 and
    // meets the plane at y = 0.5 after 4.5, within its reach of 10.
    ASSERT_TRUE(Engine::Physics::Raycast({0.5f, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject(), combined);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
}

TEST_F(MeshCombinerTest, MergingWeldsSharedCornersAndDropsCollapsedTrianglesAndTheFacesWhereTilesTouch) {
    GameObject* level = Level(0);
    MeshTile(level, "Floor", 0, Square());
    MeshTile(level, "Floor", 1, Square());
    auto collapsed = std::make_shared<Engine::Mesh>();
    // The first two corners are 0.00001 apart and weld into one, which leaves a triangle with two
    // equal corners and no area.
    collapsed->vertices = {{0, 0, 0}, {0, 0, 0.00001f}, {1, 0, 0}};
    collapsed->indices = {0, 1, 2};
    MeshTile(level, "Floor", 5, collapsed);
    // Two unit boxes side by side (one turned a quarter): the faces between them are never seen.
    auto box = Engine::Primitives::Shared(Engine::PrimitiveType::Box);
    MeshTile(level, "Floor", 20, box);
    // The quarter turn brings a different side of the box to the seam, so the touching faces must
    // be matched by where they end up and not by their place in the source mesh.
    MeshTile(level, "Floor", 21, box)->transform()->SetEulerAngles({0, 90, 0});
    Combiner("Floor", {level})->CombineMeshes(0, false, false, 0);
    auto mesh = CombinedObjects().at(0)->GetComponent<Engine::MeshFilter>()->sharedMesh();
    // Squares: 4 triangles on 6 welded corners; boxes: 2 x 12 triangles less the face each turns to the
    // other.
    EXPECT_EQ(mesh->indices.size(), 3u * (4 + 20));
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        int onTheTouchingPlane = 0;
        // Each comparison adds 0 or 1, so a sum of 3 means the whole triangle lies in the plane x
        // = 20.5, where the boxes at 20 and 21 meet. One or two corners there are fine: they
        // belong to the sides next to it.
        for (size_t k = 0; k < 3; ++k) onTheTouchingPlane += mesh->vertices[mesh->indices[i + k]].x == 20.5f;
        EXPECT_LT(onTheTouchingPlane, 3) << "triangle " << i / 3;
    }
    // 40 is the count without welding: five faces left on each of two boxes, with four corners
    // each.
    EXPECT_LT(mesh->vertices.size(), 6u + 40u) << "corners that agree in place and texture weld";
    auto* collider = CombinedObjects().at(0)->GetComponent<Engine::MeshCollider>();
    // The collider's list has one entry per triangle corner, so it compares with the index count
    // and not with a third of it.
    EXPECT_EQ(collider->triangles().size(), mesh->indices.size());
    EXPECT_EQ(mesh->bounds().Max().x, 21.5f);
}

TEST_F(MeshCombinerTest, AMeshHolderWithoutAMeshIsLeftOutWithAnErrorNamingTheTile) {
    GameObject* level = Level(0);
    MeshTile(level, "Wall", 0, Square());
    MeshTile(level, "Wall", 3, nullptr)->SetName("Wall");
    // Tiles become children in the order they are made, so child 1 is the tile without a mesh.
    GameObject* empty = level->transform()->GetChild(1)->gameObject();
    Engine::Log::Capture log;
    Combiner("Wall", {level})->CombineMeshes(0, false, false, 0);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, empty->DebugName()), 1u);
    EXPECT_EQ(VertexCount(CombinedObjects().at(0)), 4u);
}

}  // namespace
