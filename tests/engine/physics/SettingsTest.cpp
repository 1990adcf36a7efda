/*
 * Checks that physics settings, layers and scene colliders are read from content, and that bad
 * settings are reported precisely. One fixture keeps the inherited content root and looks at the
 * game's layers; the other points the engine at a small fixture project with different layers,
 * gravity and a scene. The last test covers the debug lines drawn for colliders.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

using Engine::Layers;
using Engine::Physics;

namespace {

class GameSettings : public AqTest::PhysicsTest {};

TEST_F(GameSettings, TheGameLayersAndTheirMatrixComeFromContent) {
    for (const char* name : {"Default", "Ignore Raycast", "UI", "Walkable", "Wall", "Hero", "Enemy",
                             "HeroProjectile", "EnemyProjectile", "Collectible", "Magnet", "Hazard", "Fog"})
        EXPECT_GE(Layers::NameToLayer(name), 0) << name;
    // The engine answers whether a pair is ignored; this turns it round, so true means the two
    // layers collide.
    auto meet = [](const char* a, const char* b) {
        return !Physics::GetIgnoreLayerCollision(Layers::NameToLayer(a), Layers::NameToLayer(b));
    };
    EXPECT_TRUE(meet("HeroProjectile", "Enemy"));
    EXPECT_TRUE(meet("EnemyProjectile", "Hero"));
    EXPECT_TRUE(meet("Collectible", "Magnet"));
    EXPECT_FALSE(meet("HeroProjectile", "Hero"));
    EXPECT_FALSE(meet("Magnet", "Hero")) << "a hero's magnet never meets its own body";
    EXPECT_FALSE(meet("Fog", "Default"));
    EXPECT_TRUE(meet("Default", "UI"));
}

class FixtureSettings : public AqTest::PhysicsTest {
protected:
    // Decides which project the engine loads, so it must be in place before the engine starts
    // reading content.
    std::filesystem::path ContentRoot() const override { return AqTest::FixturesDir() / "physics"; }
};

TEST_F(FixtureSettings, ASceneAuthorsCollidersBodiesAndLayersByName) {
    EXPECT_EQ(Layers::NameToLayer("Enemy"), -1) << "another project's layers";
    EXPECT_EQ(Layers::NameToLayer("Ghost"), 9);
    // False means the pair does meet. Layer 9 meets 8 but neither 10 nor 0, while 10 still meets
    // 0: one layer's list doesn't cut the others off from each other.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 10)) << "a listed layer meets only its list";
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 0));
    EXPECT_FLOAT_EQ(Physics::gravity().y, -20.0f);

    rt().scenes().LoadSceneNow(0);
    EXPECT_EQ(rt().Get<Physics>()->colliderCount(), 5u);
    Engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    EXPECT_EQ(hit.gameObject()->layer(), 8);
    ASSERT_TRUE(Physics::Raycast({0, 5, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Zone");
    EXPECT_TRUE(hit.collider->isTrigger());
    // The mask takes a layer number, so this ray sees layer 0 alone, up to 20 units away.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 20, Engine::LayerMask::Of(0)));
    EXPECT_EQ(hit.gameObject()->name(), "Pill");
    // With its near end at z = 2.5 and a length of 3, the capsule is centred on z = 4.
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f) << "a 3-long capsule along z";
    EXPECT_EQ(hit.rigidbody()->collisionDetection(), Engine::CollisionDetectionMode::Continuous);
    ASSERT_TRUE(Physics::Raycast({5, 3, 5}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Floor");
    auto* hero = Engine::GameObject::Find("Hero")->GetComponent<Engine::CharacterBody>();
    hero->Move({10, 0, 0});
    // The move asks for 10 units but ends at 1.95, the last 0.05 being the skin. The position is
    // read with no step in between, so Move has to update the transform itself.
    EXPECT_NEAR(hero->transform()->position().x, 3 - 0.5f - 0.5f - 0.05f, 0.01f)
        << "stopped by the wall, skin apart";
}

TEST_F(FixtureSettings, BadSettingsNameTheFileAndTheEntry) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message starts with the path of the bad entry; in "/collisions/Default/0" the 0 is the
    // index in the list. For a name used twice, the later entry is blamed and the earlier layer is
    // named in the reason.
    const std::vector<Case> cases = {
        {R"({"layers": {"40": "Far"}})", "/layers/40: expected a layer number from 0 to 31"},
        {R"({"layers": {"8": "A", "9": "A"}})", "/layers/9: layer 8 is already named 'A'"},
        {R"({"collisions": {"Nobody": []}})", "/collisions/Nobody: no layer is named 'Nobody'"},
        {R"({"collisions": {"Default": ["Nobody"]}})", "/collisions/Default/0: no layer is named 'Nobody'"},
        {R"({"gravity": [0, 1]})", "/gravity: expected an array of 3 numbers"},
        {R"({"gravity": [0, 2147483647, 0]})",
         "/gravity: expected a gravity of at most 1000 m/s² (its length), found 2.14748e+09"},
        {R"({"speed": 3})", "/speed: unknown setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Engine::PhysicsSettings::Read(Engine::Json::parse(c.json), "settings/physics.json");
            // Reached only if Read accepts the bad settings; without it such a case would pass
            // silently.
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& e) {
            // Looks for the file name and message anywhere in the text, so more words around them
            // don't fail the test.
            EXPECT_NE(std::string(e.what()).find(std::string("settings/physics.json: ") + c.message),
                      std::string::npos)
                << e.what();
        }
    }
    // The project's own settings must still load after the failed reads; an exception here fails
    // the test.
    Engine::PhysicsSettings::Load(rt());
}

TEST_F(GameSettings, DebugLinesOutlineEveryColliderInTheWorld) {
    Box("Box", {0, 0, 0}, {1, 1, 1});
    Engine::DebugLines lines;
    Physics::AppendDebugLines(lines);
    // An exact count works because the box is the only collider so far.
    ASSERT_EQ(lines.size(), 12u) << "a box's edges";
    for (auto& l : lines) {
        // Every edge of a unit cube at the origin starts at a corner, so x is 0.5 or -0.5, and is
        // 1 long.
        EXPECT_NEAR(std::fabs(l.from.x), 0.5f, 1e-5f);
        EXPECT_NEAR(Engine::Math::Distance(l.from, l.to), 1.0f, 1e-5f);
    }
    Ball("Ball", {3, 0, 0}, 0.5f, true);
    // AppendDebugLines adds to the list, so without clearing it the old 12 lines would help the
    // next count pass.
    lines.clear();
    Physics::AppendDebugLines(lines);
    EXPECT_GT(lines.size(), 12u);
    // Relies on the ball, the one trigger here, being drawn after the box.
    EXPECT_EQ(lines.back().color, Engine::Color::Yellow()) << "triggers are drawn yellow";
}

}  // namespace
