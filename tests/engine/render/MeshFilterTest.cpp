/*
 * Checks that a mesh stored inside a scene survives being written and read, that broken mesh data
 * is refused with a message naming the fault, and that a filter can take a private copy of a
 * shared mesh. The content tests go through the JSON text that a scene would hold, so the writer
 * and the reader are exercised together.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/serialize/SceneIO.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using Engine::Json;

class MeshFilterTest : public AqTest::EngineTest {};

TEST_F(MeshFilterTest, AnInlineMeshIsWrittenWithItsSceneAndReadBackWhole) {
    auto* g = Engine::GameObject::Create("Combined");
    auto* filter = g->AddComponent<Engine::MeshFilter>();
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "Square";
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    filter->SetSharedMesh(mesh);
    const Json saved = Engine::SceneIO::WriteScene(*g->scene());
    const Json& fields = saved["objects"][0]["components"][0];
    ASSERT_TRUE(fields.contains("_mesh"));
    EXPECT_FALSE(fields["_mesh"].contains("colors")) << "empty arrays are left out";

    Json copy = saved["objects"][0];
    // The first object is still in the scene, so its twin is spawned without the id it was saved
    // under.
    copy.erase("id");
    auto* again = AqTest::Spawn(copy.dump())->GetComponent<Engine::MeshFilter>();
    auto read = again->sharedMesh();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "Square");
    EXPECT_EQ(read->vertices, mesh->vertices);
    EXPECT_EQ(read->uv, mesh->uv);
    EXPECT_EQ(read->indices, mesh->indices);
    // The corners span 0 to 1 on x and z and all lie at y = 0, hence a size of (1, 0, 1).
    EXPECT_EQ(read->bounds().Size(), Engine::Vector3(1, 0, 1));
}

TEST_F(MeshFilterTest, ABrokenInlineMeshIsAContentErrorNamingItsArray) {
    // Each mesh breaks one rule. In the first, three vertices allow indices 0 to 2, so 3 is out of
    // range.
    const struct {
        const char* mesh;
        const char* message;
    } cases[] = {
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 1, 3]})",
         "_mesh/indices: index 3"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 1]})",
         "three indices per triangle"},
        {R"({"vertices": [[0, 0, 0]], "uv": [[0, 0], [1, 1]], "indices": []})",
         "_mesh/uv: expected one entry per vertex"},
        {R"({"vertices": [], "indices": [], "normals": []})", "unknown field 'normals'"},
        {R"({"vertices": [[0, 0, 0]], "indices": [0, 0, 0], "subMeshes": [[0, 4]]})", "_mesh/subMeshes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh);
        try {
            AqTest::Spawn(std::string(R"({"name": "Bad", "components": [{"$type": "MeshFilter", "_mesh": )") +
                          c.mesh + "}]}");
            // Reached only if Spawn did not throw; without it, bad content that was accepted would
            // pass silently.
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(MeshFilterTest, AFiltersOwnMeshIsACopyWithItsOwnIdentityAndAPrimitiveComesBackWhenSetAgain) {
    auto* filter = Engine::GameObject::Create("Plane")->AddComponent<Engine::MeshFilter>();
    filter->SetPrimitive(Engine::PrimitiveType::Plane, 4);
    auto shared = filter->sharedMesh();
    // This call makes the copy and puts it in the filter, so `shared` has to be fetched beforehand
    // to keep hold of the primitive.
    Engine::Mesh* own = filter->mesh();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->id(), shared->id());
    EXPECT_EQ(own->vertices, shared->vertices);
    EXPECT_EQ(filter->mesh(), own) << "made once";
    EXPECT_EQ(filter->sharedMesh().get(), own);
    own->colors.assign(own->vertices.size(), Engine::Color::Black());
    EXPECT_TRUE(shared->colors.empty()) << "the shared primitive is untouched";
    // The filter may let go of its copy here, so `own` is not used afterwards. The same type and
    // size must give back the very mesh held in `shared`, not just an equal one.
    filter->SetPrimitive(Engine::PrimitiveType::Plane, 4);
    EXPECT_EQ(filter->sharedMesh(), shared);
}

}  // namespace
