/*
 * Tests the helpers that find usable points on a navigation mesh: whether an agent can reach a
 * point, random points in a rectangle or around an agent, a ray dropped onto a surface, and
 * sampling within one area. The fixture makes ground out of boxes; path and sampling tests build
 * the mesh after placing it, while the ray test adds slabs without another build. The point
 * generators and the ray helper report a miss as the zero vector, so tests keep that apart from a
 * real hit at the origin. The number of tries is read from the random draws used.
 */
#include <gtest/gtest.h>

#include "Application/Utils/NavMeshUtils.h"
#include "Application/Utils/NavmeshPointSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "support/EngineFixture.h"

using Application::Utils::NavmeshPointSpawner;
using Application::Utils::NavMeshUtils;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Distance on the ground plane: y is left out, so a height difference between a probe and the mesh
// does not count.
float Flat(const Vector3& a, const Vector3& b) {
    return Engine::Math::Magnitude(Engine::Vector2(a.x - b.x, a.z - b.z));
}
// Compares the squared length, so 1e-10 means a length below 1e-5. A real point at the origin
// passes too, so a test that expects one there needs further evidence.
bool IsZero(const Vector3& v) {
    return Engine::Math::SqrMagnitude(v) < 1e-10f;
}

class NavPoints : public AqTest::EngineTest {
protected:
    /// A box whose top is at `top`; walkable ground when `surface`.
    GameObject* Slab(const Vector3& center, const Vector3& size, bool surface, float top = 0, int area = 0) {
        GameObject* g = GameObject::Create(surface ? "Ground" : "Block");
        g->SetLayer(Engine::Layers::NameToLayer(surface ? "Walkable" : "Wall"));
        // The position is the box's centre, so half the height comes off the top: a top of 0 and a
        // height of 0.2 put it at y = -0.1. The y of `center` is not used.
        g->transform()->SetPosition({center.x, top - size.y / 2, center.z});
        g->AddComponent<Engine::BoxCollider>(Engine::BoxColliderDef{.size = size});
        // Only boxes with this component are ground; a block has a collider and nothing more.
        if (surface) g->AddComponent<Engine::NavMeshSurface>()->SetArea(area);
        return g;
    }
    /// A 20 x 20 floor centred on the origin with a hero agent on it.
    Engine::NavMeshAgent* FloorWithAgent(const Vector3& at = {-5, 0, -5}) {
        Slab({0, 0, 0}, {20, 0.2f, 20}, true);
        // Built when the floor is there and before the agent is added, so the agent starts with a
        // mesh under it.
        Engine::NavMesh::Build();
        GameObject* g = GameObject::Create("Hero");
        g->transform()->SetPosition(at);
        return g->AddComponent<Engine::NavMeshAgent>();
    }
    /// How far along +x the agent's mesh reaches at z = 0.
    float MeshEdgeX() {
        Engine::NavMeshHit hit;
        // The probe sits 2 units outside the floor's end at x = 10, so the nearest mesh point is
        // on the rim. The rim is measured because a mesh may stop short of its box.
        EXPECT_TRUE(Engine::NavMesh::SamplePosition({12, 0, 0}, hit, 4.0f, Engine::NavMesh::AllAreas));
        return hit.position.x;
    }
    /// Random draws made by `f`, counted by replaying the seed.
    int DrawsMadeBy(const std::function<void()>& f) {
        // The value drawn right after `f` marks where it stopped in the sequence. Replaying from
        // the same seed, the index of that value is the number of draws: after 12 draws it turns
        // up at index 12. This needs the marker not to occur earlier in the sequence; -1 means it
        // was not among the first 100 values.
        Engine::Random::InitState(99);
        f();
        float next = Engine::Random::Value();
        Engine::Random::InitState(99);
        for (int draws = 0; draws < 100; ++draws)
            if (Engine::Random::Value() == next) return draws;
        return -1;
    }
};

TEST_F(NavPoints, PointInsideNavmeshWantsAPathThatEndsNearThePoint) {
    Engine::NavMeshAgent* agent = FloorWithAgent();
    float edge = MeshEdgeX();
    Vector3 beyond(edge + 0.6f, 0, 0);  // the path stops 0.6 short of it
    EXPECT_FALSE(NavmeshPointSpawner::PointInsideNavmesh(agent, beyond, false));
    EXPECT_TRUE(NavmeshPointSpawner::PointInsideNavmesh(agent, beyond, true));
    // With 0.6 refused above and 0.4 accepted here, the permitted gap between path end and point
    // lies in between.
    EXPECT_TRUE(NavmeshPointSpawner::PointInsideNavmesh(agent, {edge + 0.4f, 0, 0}, false));
    EXPECT_TRUE(NavmeshPointSpawner::PointInsideNavmesh(agent, {5, 1.5f, 5}, false))
        << "height alone never fails";
    EXPECT_FALSE(NavmeshPointSpawner::PointInsideNavmesh(agent, agent->transform()->position(), true))
        << "a path of a single corner fails even when partial paths are accepted";
    EXPECT_FALSE(NavmeshPointSpawner::PointInsideNavmesh(nullptr, {5, 0, 5}, true));
}

TEST_F(NavPoints, GeneratePointInSurfaceFindsAReachableFloorPoint) {
    Engine::NavMeshAgent* agent = FloorWithAgent();
    // Corner plus size covers -8 to 8 on both axes, well inside the floor's -10 to 10, so a draw
    // lands on reachable ground.
    Vector3 size(16, 0, 16), bottomLeft(-8, 0, -8);
    for (int i = 0; i < 10; ++i) {
        Vector3 p = NavmeshPointSpawner::GeneratePointInSurface(size, bottomLeft, agent, 0,
                                                                Engine::LayerMask::Everything());
        EXPECT_NEAR(p.y, 0.0f, 1e-3f);
        EXPECT_GE(p.x, -8.0f);
        EXPECT_LE(p.x, 8.0f);
        EXPECT_TRUE(NavmeshPointSpawner::PointInsideNavmesh(agent, p, false));
    }
}

TEST_F(NavPoints, GeneratePointInSurfaceGivesUpWithTheZeroVectorAfterSixTries) {
    Engine::NavMeshAgent* agent = FloorWithAgent();
    // Starts away from zero, so the zero vector checked below must have come from the call.
    Vector3 result(1.0f);
    int draws = DrawsMadeBy([&] {
        // The rectangle begins at 100, far off the floor, so each try misses. Counting from
        // attempt 0, tries 0 to 5 use 6 x 2 = 12 draws; starting at 4 leaves tries 4 and 5, hence
        // 4 draws.
        result = NavmeshPointSpawner::GeneratePointInSurface({4, 0, 4}, {100, 0, 100}, agent, 0,
                                                             Engine::LayerMask::Everything());
    });
    EXPECT_TRUE(IsZero(result));
    EXPECT_EQ(draws, 12) << "six tries of two draws each";
    draws = DrawsMadeBy([&] {
        NavmeshPointSpawner::GeneratePointInSurface({4, 0, 4}, {100, 0, 100}, agent, 4,
                                                    Engine::LayerMask::Everything());
    });
    EXPECT_EQ(draws, 4) << "from attempt 4, one retry is left";
}

TEST_F(NavPoints, AReachablePointAtTheOriginIsFoundNotMistakenForAMiss) {
    Engine::NavMeshAgent* agent = FloorWithAgent();
    Vector3 result(1.0f);
    // A zero-sized arena at the origin probes the origin itself, which is on the floor and reachable.
    int draws = DrawsMadeBy([&] {
        result = NavmeshPointSpawner::GeneratePointInSurface({0, 0, 0}, {0, 0, 0}, agent, 0,
                                                             Engine::LayerMask::Everything());
    });
    EXPECT_TRUE(IsZero(result));
    // The result alone cannot tell a hit at the origin from a miss. The draws can: one try uses 2,
    // giving up would use 12.
    EXPECT_EQ(draws, 2) << "taken at the first try";
}

TEST_F(NavPoints, GeneratePointsAroundAgentGivesReachablePointsNearIt) {
    Engine::NavMeshAgent* agent = FloorWithAgent({0, 0, 0});
    auto points = NavmeshPointSpawner::GeneratePointsAroundAgent(agent, 3.0f, 5);
    ASSERT_EQ(points.size(), 5u);
    for (const Vector3& p : points) {
        // Checked before the distance: the agent stands at the origin, so a miss would count as
        // distance 0 and pass the next line.
        ASSERT_FALSE(IsZero(p));
        EXPECT_LT(Engine::Math::Distance(p, {0, 0, 0}), 6.0f);
        EXPECT_TRUE(NavmeshPointSpawner::PointInsideNavmesh(agent, p, false));
    }
    EXPECT_TRUE(NavmeshPointSpawner::GeneratePointsAroundAgent(agent, 3.0f, 0).empty());
    // Without an agent the list still has the requested length, with a zero vector in each place,
    // so callers must check the entries and not the size.
    for (const Vector3& p : NavmeshPointSpawner::GeneratePointsAroundAgent(nullptr, 3.0f, 2))
        EXPECT_TRUE(IsZero(p));
}

// Points around an agent are sampled by area on the default (humanoid) mesh, whatever the agent's own
// type: a computer hero that changed to its low-health type still finds points on a strip too narrow
// for that type's mesh.
TEST_F(NavPoints, PointsAroundAnAgentComeFromTheDefaultMeshWhateverItsType) {
    Slab({0, 0, 0}, {1.8f, 0.2f, 8}, true);
    Engine::NavMesh::Build();
    const int lowHealth = 3;  // radius 0.75: no mesh of its own on a 1.8 wide strip
    Engine::NavMeshHit hit;
    ASSERT_TRUE(Engine::NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, Engine::NavMeshQueryFilter{0, 1}));
    // The second precondition gives the test its meaning: with a mesh of its own within reach, an
    // agent of this type could find points without the default one. A radius of 0.75 on both sides
    // leaves 0.3 of the 1.8 width.
    ASSERT_FALSE(
        Engine::NavMesh::SamplePosition({0, 0, 0}, hit, 4.0f, Engine::NavMeshQueryFilter{lowHealth, 1}));
    GameObject* g = GameObject::Create("LowHealthHero");
    auto* agent = g->AddComponent<Engine::NavMeshAgent>(Engine::NavMeshAgentDef{.agentTypeID = lowHealth});
    for (const Vector3& p : NavmeshPointSpawner::GeneratePointsAroundAgent(agent, 2.0f, 4)) {
        ASSERT_FALSE(IsZero(p));
        // Half the strip's width of 1.8.
        EXPECT_LT(std::abs(p.x), 0.9f) << "on the strip";
        EXPECT_LE(Flat(p, {0, 0, 0}), 4.0f);
    }
}

TEST_F(NavPoints, MovePointToNavmeshTakesTheFirstSurfaceTheRayMeets) {
    Engine::NavMeshAgent* agent = FloorWithAgent();
    // The ray starts at y = 10 and meets this roof at 3 first, so it must go on past a hit that is
    // no surface.
    Slab({3, 0, 3}, {2, 0.4f, 2}, false, 3.0f);  // a roof that is no surface, nearer than the floor
    Slab({-3, 0, 3}, {2, 0.4f, 2}, true, 1.0f);  // a raised surface above the floor
    Vector3 p = NavmeshPointSpawner::MovePointToNavmesh({3, 10, 3}, {0, -1, 0}, false, nullptr);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f) << "through the roof to the floor";
    // The direction has length 5 here, and the point must still lie on the surface: only where it
    // points matters.
    p = NavmeshPointSpawner::MovePointToNavmesh({-3, 10, 3}, {0, -5, 0}, false, nullptr);
    EXPECT_NEAR(p.y, 1.0f, 1e-3f) << "the nearer of two surfaces";
    EXPECT_TRUE(IsZero(NavmeshPointSpawner::MovePointToNavmesh({3, 10, 3}, {0, 0, 0}, false, nullptr)))
        << "a zero direction meets nothing";

    // Beyond the floor's edge the ray meets nothing; the retry starts at the end of the agent's path
    // toward the point.
    Vector3 outside(14, 10, 0);
    // The retry needs both the flag and an agent; this line and the next leave out one each and
    // stay misses.
    EXPECT_TRUE(IsZero(NavmeshPointSpawner::MovePointToNavmesh(outside, {0, -1, 0}, false, agent)));
    EXPECT_TRUE(IsZero(NavmeshPointSpawner::MovePointToNavmesh(outside, {0, -1, 0}, true, nullptr)));
    p = NavmeshPointSpawner::MovePointToNavmesh(outside, {0, -1, 0}, true, agent);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    // The agent's path toward x = 14 ends at the rim of the mesh, so the second ray comes down
    // there.
    EXPECT_NEAR(p.x, MeshEdgeX(), 0.05f);
}

TEST_F(NavPoints, SamplePositionLooksWithinOneUnitInOneAreaOfTheAgentsMesh) {
    Engine::NavMeshAgent* agent = FloorWithAgent();
    int hazard = Engine::NavMesh::GetAreaFromName("Hazard");
    Slab({6, 0, 6}, {4, 0.2f, 4}, true, 0.2f, hazard);
    // Built again so that the mesh takes in the hazard slab, whose top is 0.2 above the floor.
    Engine::NavMesh::Build();
    struct Case {
        const char* name;
        Vector3 position;
        int area;
        bool found;
    };
    // The reach of one unit explains the first two: 0.6 above the floor is found, 1.5 is not. The
    // hazard probe is 2 units from the slab's sides, so plain floor is out of reach sideways and
    // covered below. The last two stand 0.2 above walkable floor, so only the index, outside 0 to
    // 31, can make them miss.
    const std::vector<Case> cases = {
        {"walkable ground below", {-4, 0.6f, -4}, 0, true},
        {"walkable ground too far below", {-4, 1.5f, -4}, 0, false},
        {"hazard ground in the hazard area", {6, 0.5f, 6}, hazard, true},
        {"hazard ground is no walkable ground", {6, 0.5f, 6}, 0, false},
        {"a negative index", {-4, 0.2f, -4}, -1, false},
        {"an index past the 32 areas", {-4, 0.2f, -4}, 32, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No case uses (7, 7, 7), so a miss has to write the input position into `out`; leaving it
        // untouched would fail.
        Vector3 out(7.0f);
        EXPECT_EQ(NavMeshUtils::SamplePosition(c.position, agent, c.area, out), c.found);
        if (c.found) {
            // A hit lies straight below the probe: almost no sideways shift, and a lower y.
            EXPECT_LT(Flat(out, c.position), 0.01f);
            EXPECT_LT(out.y, c.position.y);
        } else {
            EXPECT_EQ(out, c.position) << "a miss leaves the position";
        }
    }
}

}  // namespace
