#include <gtest/gtest.h>

#include "Game/Map/OldMap/Arena/FogOfWar.h"
#include "Game/Map/OldMap/Arena/FogOfWarMesh.h"
#include "engine/physics/BoxCollider.h"
#include "game/Game/Unit/Hero/HeroFixture.h"

namespace {

using Engine::Vector3;
using Game::Map::OldMap::Arena::FogOfWar;

/// The fog object 10 m above the origin; a plane 2 m up whose vertices lie along x at the distances a
/// test gives (the vertical line to a hero at the origin crosses the plane at its centre); radius 2,
/// falloff 1.
class FogOfWarTest : public AqTest::HeroTestBase {
protected:
    FogOfWar* Fog() {
        return AqTest::Spawn(R"({"name": "Fog", "transform": {"position": [0, 10, 0]}, "components": [
            {"$type": "FogOfWar", "_fogColor": "#20304080", "_fogLayer": ["Fog"], "_radius": 2, "_falloff": 1}]})")
            ->GetComponent<FogOfWar>();
    }
    Engine::GameObject* Plane(const std::vector<float>& xs) {
        std::string vertices, indices;
        for (size_t i = 0; i < xs.size(); ++i) {
            vertices += std::string(i ? ", " : "") + "[" + std::to_string(xs[i]) + ", 0, 0]";
            indices += std::string(i ? ", " : "") + std::to_string(i) + ", " + std::to_string(i) + ", " +
                       std::to_string(i);
        }
        return AqTest::Spawn(R"({"name": "Fog Plane", "active": false, "layer": "Fog",
            "transform": {"position": [0, 2, 0]}, "components": [{"$type": "FogOfWarMesh"},
            {"$type": "MeshFilter", "_mesh": {"vertices": [)" +
                             vertices + R"(], "indices": []}},
            {"$type": "BoxCollider", "_isTrigger": true, "_size": [20, 0.0001, 20]}]})");
    }
    /// A square plane of (2n + 1)² vertices `step` apart, centred on `centre` (2 m up).
    Engine::GameObject* SquarePlane(int n, float step, Vector3 centre) {
        std::string vertices;
        for (int z = -n; z <= n; ++z)
            for (int x = -n; x <= n; ++x)
                vertices += std::string(vertices.empty() ? "" : ", ") + "[" + std::to_string(x * step) +
                            ", 0, " + std::to_string(z * step) + "]";
        return AqTest::Spawn(R"({"name": "Fog Plane", "active": false, "layer": "Fog",
            "transform": {"position": [)" +
                             std::to_string(centre.x) + ", " + std::to_string(centre.y) + ", " +
                             std::to_string(centre.z) + R"(]}, "components": [{"$type": "FogOfWarMesh"},
            {"$type": "MeshFilter", "_mesh": {"vertices": [)" +
                             vertices + R"(], "indices": []}},
            {"$type": "BoxCollider", "_isTrigger": true, "_size": [40, 0.0001, 40]}]})");
    }
    std::vector<float> Alphas(const FogOfWar* fog) {
        std::vector<float> out;
        for (const auto& c : fog->Colors()) out.push_back(c.a);
        return out;
    }
};

TEST_F(FogOfWarTest, TheFogClearsWithinTheRadiusFadesInTheBandAndNeverComesBack) {
    Game::Unit::Hero::Hero* hero = PlayerHero({0, 0, 0});
    FogOfWar* fog = Fog();
    Engine::GameObject* plane = Plane({0, 2.9f, 3.5f, 3.8f, 4.0f, 5.0f, -3.51f});
    fog->Initialize(0.5f);
    EXPECT_TRUE(plane->activeSelf());
    EXPECT_FLOAT_EQ(fog->Radius(), 3.0f);
    for (const auto& c : fog->Colors())
        EXPECT_EQ(c, Engine::Color(0.125490203f, 0.188235298f, 0.250980407f, 1));
    rt().Step(0.11);
    // radius 3, band 3 to 4: clear, clear, half, a fifth kept... min(1, 0.8), untouched, untouched, 0.51
    const std::vector<float> first = Alphas(fog);
    const float expected[] = {0, 0, 0.5f, 0.8f, 1, 1, 0.51f};
    for (size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(first[i], expected[i], 1e-4f) << "vertex " << i;
    EXPECT_EQ(plane->GetComponent<Engine::MeshFilter>()->sharedMesh()->colors.size(), first.size())
        << "the plane's mesh shows the colours";
    // The hero steps 0.3 m back: the vertex at 3.5 lies at 3.8 and keeps its 0.5.
    hero->transform()->SetPosition({-0.3f, 0, 0});
    rt().Step(0.11);
    EXPECT_NEAR(Alphas(fog)[2], 0.5f, 1e-4f);
    EXPECT_NEAR(Alphas(fog)[3], 0.8f, 1e-4f) << "never raised";
}

TEST_F(FogOfWarTest, TheFogUpdatesTenTimesASecondAtMostOnceAFrameKeepingTheRemainder) {
    Game::Unit::Hero::Hero* hero = PlayerHero({0, 0, 0});
    FogOfWar* fog = Fog();
    Plane({-6, -3, 0, 3, 6});
    fog->Initialize(0);
    // Each update clears the vertex under the hero; where it is at that moment tells when it ran.
    auto clearedAt = [&](float x) { return Alphas(fog)[size_t((x + 6) / 3)] == 0; };
    const struct {
        float heroX;
        double frame;
        bool updates;
    } frames[] = {
        {-6, 0.06, false}, {-6, 0.06, true},  // 0.12 gathered: one update, 0.02 kept
        {-3, 0.25, true},                     // one update, not two: 0.17 kept
        {0, 0.001, true},                     // the kept remainder is enough: 0.071 kept
        {3, 0.001, false},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.heroX);
        hero->transform()->SetPosition({f.heroX, 0, 0});
        rt().Step(f.frame);
        EXPECT_EQ(clearedAt(f.heroX), f.updates);
    }
    EXPECT_FALSE(clearedAt(6));
}

TEST_F(FogOfWarTest, APlaneMovedAfterTheStartIsClearedWhereItNowLies) {
    PlayerHero({0, 0, 0});
    FogOfWar* fog = Fog();
    Engine::GameObject* plane = Plane({-6, -3, 0, 3, 6});
    fog->Initialize(0);
    rt().Step(0.11);
    EXPECT_EQ(Alphas(fog), (std::vector<float>{1, 1, 0, 1, 1}));
    // Its vertex at -3 now lies under the hero; the one at 3, 6 m away.
    plane->transform()->SetPosition({3, 2, 0});
    rt().Step(0.11);
    EXPECT_EQ(Alphas(fog), (std::vector<float>{1, 0, 0, 1, 1}));
    // The items' query sees the plane where it is too (the crossing lies at 0.8 of the way down).
    EXPECT_FALSE(fog->IsPointCoveredByFog({3 / 0.8f, 0, 0}, 0.2f)) << "the vertex cleared first, now at 3";
    EXPECT_TRUE(fog->IsPointCoveredByFog({6 / 0.8f, 0, 0}, 0.2f));
}

// Across a whole plane, off the grid's lines, every vertex ends as its distance to the crossing says, and
// the items' query agrees with the vertices around the point it asks about.
TEST_F(FogOfWarTest, EveryVertexOfAPlaneClearsByItsOwnDistance) {
    PlayerHero({0, 0, 0});
    FogOfWar* fog = Fog();
    const Vector3 centre(0.37f, 2, -0.61f);
    SquarePlane(20, 0.5f, centre);
    fog->Initialize(0);
    rt().Step(0.11);
    const Vector3 hit(0, 2, 0);  // straight under the fog object
    int cleared = 0, banded = 0;
    for (size_t i = 0; i < fog->Vertices().size(); ++i) {
        const float d = glm::length(fog->Vertices()[i] + centre - hit);
        const float expected = d < 2 ? 0.0f : d < 3 ? d - 2 : 1.0f;
        EXPECT_NEAR(fog->Colors()[i].a, expected, 1e-4f) << "vertex " << i << " at " << d;
        cleared += d < 2;
        banded += d >= 2 && d < 3;
    }
    EXPECT_GT(cleared, 40);
    EXPECT_GT(banded, 40);
    // From 10 m up the ray to a ground point crosses the plane at 0.8 of its way.
    const struct {
        Vector3 crossing;
        bool covered;
    } points[] = {{{0.87f, 2, -0.11f}, false},
                  {{-1.63f, 2, 0.89f}, false},  // at a cleared vertex
                  {{2.87f, 2, -0.61f}, true},
                  {{-4.0f, 2, 4.0f}, true}};  // 2.5 m out: half at most
    for (const auto& p : points)
        EXPECT_EQ(fog->IsPointCoveredByFog({p.crossing.x / 0.8f, 0, p.crossing.z / 0.8f}, 0.1f), p.covered)
            << p.crossing.x << ", " << p.crossing.z;
}

TEST_F(FogOfWarTest, APointIsVisibleOnlyNearAVertexClearedToHalfAndCoveredWhereTheRayMissesThePlane) {
    PlayerHero({0, 0, 0});
    FogOfWar* fog = Fog();
    Plane({0, 2.9f, 3.5f, 3.8f, 4.0f, 5.0f, -3.51f});
    fog->Initialize(0.5f);
    rt().Step(0.11);
    // From 10 m up the ray to a point on the ground crosses the plane at 0.8 of its way.
    const struct {
        float groundX;
        bool covered;
    } points[] = {
        {0, false},             // clear
        {3.5f / 0.8f, false},   // alpha exactly 0.5
        {-3.51f / 0.8f, true},  // alpha 0.51
        {5.0f / 0.8f, true},    // untouched
        {9.0f / 0.8f, true},    // no vertex within reach of the crossing
        {40.0f, true},          // the ray misses the plane
    };
    for (const auto& p : points)
        EXPECT_EQ(fog->IsPointCoveredByFog({p.groundX, 0, 0}, 0.2f), p.covered) << p.groundX;
}

TEST_F(FogOfWarTest, WithoutAPlaneOrItsMeshTheFogStaysOffAndEveryPointCountsAsCovered) {
    PlayerHero({0, 0, 0});
    {
        FogOfWar* fog = Fog();
        Engine::Log::Capture log;
        fog->Initialize(0);
        EXPECT_EQ(log.Count(Engine::Log::Level::Error, "FogOfWarMesh object not found in the scene!"), 1u);
        EXPECT_FALSE(fog->IsEnabled());
        EXPECT_TRUE(fog->IsPointCoveredByFog({0, 0, 0}, 0.5f));
        Engine::DestroyImmediate(fog->gameObject());
    }
    // A plane with its collider but no mesh: the query still meets the collider, and finds no vertex.
    AqTest::Spawn(
        R"({"name": "Bare Plane", "layer": "Fog", "transform": {"position": [0, 2, 0]}, "components": [
        {"$type": "FogOfWarMesh"}, {"$type": "BoxCollider", "_isTrigger": true, "_size": [20, 0.0001, 20]}]})");
    FogOfWar* fog = Fog();
    Engine::Log::Capture log;
    fog->Initialize(0);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "has no mesh component"), 1u);
    EXPECT_FALSE(fog->IsEnabled());
    EXPECT_TRUE(fog->Vertices().empty());
    EXPECT_TRUE(fog->IsPointCoveredByFog({0, 0, 0}, 0.5f));
    rt().Step(0.2);
}

}  // namespace
