/*
 * Builds navigation meshes from small box worlds and checks path queries, point sampling and
 * agents that walk on the result. Ground and obstacles must exist before NavMesh::Build, which
 * works from the world as it stands at that call; agents added afterwards are on the mesh at once.
 * Queries answer immediately, while movement needs frames to pass. Distances are mostly measured
 * flat, and expected positions come from slab edges, agent radii and speeds. A second fixture uses
 * its own content folder for scene loads, crowd growth and settings errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "support/EngineFixture.h"

using Engine::GameObject;
using Engine::NavMesh;
using Engine::NavMeshAgent;
using Engine::NavMeshHit;
using Engine::NavMeshPath;
using Engine::NavMeshPathStatus;
using Engine::NavMeshQueryFilter;
using Engine::Vector3;

namespace {

// Leaves height out, because the mesh lies only near the top of the ground and a difference in y
// would blur a test of the horizontal position.
float Flat(const Vector3& a, const Vector3& b) {
    return Engine::Math::Magnitude(Vector3(a.x - b.x, 0, a.z - b.z));
}

class Navigation : public AqTest::EngineTest {
protected:
    /// Walkable ground: a slab whose top is at `top`.
    GameObject* Ground(const Vector3& center, const Vector3& size, int area = 0, float top = 0) {
        GameObject* g = GameObject::Create("Ground");
        g->SetLayer(Engine::Layers::NameToLayer("Walkable"));
        // The slab is 0.2 thick, so its centre lies 0.1 below the wanted top. The y parts of
        // center and size are not used.
        g->transform()->SetPosition({center.x, top - 0.1f, center.z});
        g->AddComponent<Engine::BoxCollider>(Engine::BoxColliderDef{.size = {size.x, 0.2f, size.z}});
        g->AddComponent<Engine::NavMeshSurface>()->SetArea(area);
        return g;
    }
    GameObject* Obstacle(const Vector3& center, const Vector3& size) {
        GameObject* g = GameObject::Create("Obstacle");
        // Raised by half its height so that it stands on y = 0. It has a collider but no surface,
        // so it takes walkable room away.
        g->transform()->SetPosition({center.x, size.y / 2, center.z});
        g->AddComponent<Engine::BoxCollider>(Engine::BoxColliderDef{.size = size});
        return g;
    }
    // The position is set before the component is added, because the agent is placed on the mesh
    // as it is added. With a mesh already built, tests can use the agent without stepping a frame.
    NavMeshAgent* Agent(const Vector3& at, int type = 0) {
        GameObject* g = GameObject::Create("Agent");
        g->transform()->SetPosition(at);
        return g->AddComponent<NavMeshAgent>(Engine::NavMeshAgentDef{.agentTypeID = type, .speed = 4.0f});
    }
    /// A 20 x 20 floor with a 2 x 10 wall across its middle.
    void Arena() {
        Ground({0, 0, 0}, {20, 0, 20});
        Obstacle({0, 0, 0}, {2, 2, 10});
        // Comes last: boxes added after the build are not part of the mesh until the next one.
        NavMesh::Build();
    }
};

TEST_F(Navigation, APathGoesAroundAnObstacle) {
    Arena();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Flat(path.corners.front(), {-5, 0, 0}), 0.05f) << "the start is the first corner";
    EXPECT_LT(Flat(path.corners.back(), {5, 0, 0}), 0.05f);
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        length += Engine::Math::Distance(path.corners[i - 1], path.corners[i]);
        // No leg may cross the wall (x in -1..1, z in -5..5).
        for (float t = 0; t <= 1; t += 0.05f) {
            // Each leg is sampled at steps of a twentieth of its length, since corners alone could
            // lie outside the wall while the line between them cuts through it.
            Vector3 p = Engine::Math::Lerp(path.corners[i - 1], path.corners[i], t);
            EXPECT_FALSE(std::fabs(p.x) < 1 && std::fabs(p.z) < 5) << p.x << "," << p.z;
        }
    }
    // The straight line is 10 long. Even hugging the wall's corners, the way round is about 6.4 +
    // 2 + 6.4 = 14.8, so 12 tells the two apart.
    EXPECT_GT(length, 10.0f + 2.0f) << "around, not through";
}

TEST_F(Navigation, AnUnreachableTargetGivesAPartialPathAndNoMeshGivesNone) {
    // The floor ends at x = 10 and the island starts at x = 18, so no walk connects them.
    Ground({0, 0, 0}, {20, 0, 20});
    Ground({20, 0, 0}, {4, 0, 4});  // an island beyond a gap
    NavMesh::Build();
    NavMeshPath path;
    // A partial path still returns true; callers who need to reach the target have to look at the
    // status.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {20, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 10.0f) << "ends at the near edge of the gap";
    // The mesh stops one agent radius before the edge, near 9.5 for a radius of 0.5.
    EXPECT_GT(path.corners.back().x, 9.0f);
    // The same path object is used again, so the failed call has to clear the corners left from
    // the previous one.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {0, 40, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(Navigation, SamplePositionFindsTheNearestPointWithinTheDistanceAndTheAreas) {
    Ground({0, 0, 0}, {20, 0, 20});
    // Lies 0.2 above the floor and covers x and z from -7 to -3, so its middle is 2 away from the
    // nearest plain ground.
    Ground({-5, 0, -5}, {4, 0, 4}, NavMesh::GetAreaFromName("Hazard"), 0.2f);
    NavMesh::Build();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0.5f, 5}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    EXPECT_LT(Flat(hit.position, {5, 0, 5}), 0.01f);
    // The mask of a hit is a single bit, 1 shifted by the area's index, in the same form as the
    // area masks passed to queries.
    EXPECT_EQ(hit.mask, 1 << 0);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 3, 5}, hit, 1.0f, NavMesh::AllAreas)) << "beyond the distance";
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(hit.position, Vector3(5, 3, 5)) << "a miss leaves the query point";
    // The same point is 3 above the floor: out of reach at 1.0, within reach at 3.5.
    EXPECT_TRUE(NavMesh::SamplePosition({5, 3, 5}, hit, 3.5f, NavMesh::AllAreas));

    int hazard = 1 << NavMesh::GetAreaFromName("Hazard");
    ASSERT_TRUE(NavMesh::SamplePosition({-5, 0.5f, -5}, hit, 1.0f, hazard));
    EXPECT_EQ(hit.mask, hazard);
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0.5f, -5}, hit, 1.0f, 1 << 0)) << "walkable ground is 2 away";
    // An unknown agent type makes the query fail like a miss. The -1 has every bit set and so
    // admits all areas.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0.5f, 5}, hit, 1.0f, NavMeshQueryFilter{9, -1}))
        << "no such agent type";
}

TEST_F(Navigation, EachAgentTypeGetsItsOwnMeshWithItsOwnClearance) {
    Arena();
    std::vector<float> edges;
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(NavMesh::IsBuilt(type));
        NavMeshHit hit;
        // The query point is on the floor's edge, outside the mesh. The nearest mesh point is
        // straight inwards, at 9.5 for a radius of 0.5.
        ASSERT_TRUE(NavMesh::SamplePosition({10, 0, 7}, hit, 3.0f, NavMeshQueryFilter{type, -1}));
        float radius = Engine::Navigation::Current().settings().AgentType(type)->radius;
        EXPECT_NEAR(hit.position.x, 10 - radius, 0.2f) << "the floor's edge, less the radius";
        // This point is inside the wall, 0.1 from its end and 1 from its sides, so the nearest
        // mesh lies past the end, at z = 5 plus the radius.
        ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 4.9f}, hit, 3.0f, NavMeshQueryFilter{type, -1}));
        EXPECT_NEAR(hit.position.z, 5 + radius, 0.2f) << "the wall's end, plus the radius";
        // The tolerance of 0.2 could not separate radii of 0.4 and 0.5, so the measured edges are
        // also compared with each other. By radius the order of the types is 2, 1, 0, 3.
        edges.push_back(hit.position.z);
    }
    // Humanoid 0.5, Enemy 0.4, FlyingEnemy 0.3, LowHealthAI 0.75.
    EXPECT_LT(edges[2], edges[1]);
    EXPECT_LT(edges[1], edges[0]);
    EXPECT_LT(edges[0], edges[3]);
}

TEST_F(Navigation, BuildingIsDeterministic) {
    Arena();
    Engine::DebugLines first, second;
    NavMesh::AppendDebugLines(0, first);
    int polygons = NavMesh::PolygonCount(0);
    NavMesh::Build();
    NavMesh::AppendDebugLines(0, second);
    EXPECT_GT(polygons, 0);
    EXPECT_EQ(NavMesh::PolygonCount(0), polygons);
    // Fatal on a difference, because the loop indexes both lists by the size of the first.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Compared exactly and in order: the second build has to repeat the first to the bit, not
        // just come close.
        EXPECT_EQ(first[i].from, second[i].from);
        EXPECT_EQ(first[i].to, second[i].to);
    }
}

TEST_F(Navigation, AnAgentWalksToItsDestinationAroundTheObstacle) {
    Arena();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(Flat(agent->destination(), {5, 0, 0}), 0.01f);
    // The way round is about 15 m, or some 4 s at a speed of 4, so 8 s leave room for speeding up
    // and slowing down.
    Seconds(8);
    EXPECT_LT(Flat(agent->transform()->position(), {5, 0, 0}), 0.3f);
    // The agent's own position and the transform are kept separately and must agree after each
    // step.
    EXPECT_LT(Flat(agent->nextPosition(), agent->transform()->position()), 1e-4f)
        << "the transform follows the agent";
}

TEST_F(Navigation, AgentsOfOneTypeWalkingThroughEachOtherStepAsideAndStillArrive) {
    // Two files of four cross an open floor head-on, each agent to the place across from it.
    Ground({0, 0, 0}, {20, 0, 20});
    NavMesh::Build();
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> goals;
    for (int i = 0; i < 8; ++i) {
        const float side = i < 4 ? -1.0f : 1.0f;
        // The rows are 1.5 apart, at z = -2.25, -0.75, 0.75 and 2.25. The second file is shifted
        // by 0.2, so partners meet nearly, but not exactly, head-on.
        const float z = float(i % 4) * 1.5f - 2.25f + (i < 4 ? 0.0f : 0.2f);
        agents.push_back(Agent({6 * side, 0, z}));
        goals.push_back({-6 * side, 0, z});
    }
    // Destinations are given once all agents exist, so both files set off on the same frame.
    for (size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(agents[i]->SetDestination(goals[i]));
    const float diameter = 2 * agents[0]->radius();
    float closest = 1e9f;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Frames(1);
        // All pairs are measured on every frame, because the closest approach happens in
        // mid-crossing and has passed by the end.
        for (size_t a = 0; a < agents.size(); ++a)
            for (size_t b = a + 1; b < agents.size(); ++b)
                closest = std::min(
                    closest, Flat(agents[a]->transform()->position(), agents[b]->transform()->position()));
    }
    // Avoidance may let agents overlap a little. With a radius of 0.5 the centres must stay more
    // than 0.75 apart.
    EXPECT_GT(closest, 0.75f * diameter) << "agents walked into each other";
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_LT(Flat(agents[i]->transform()->position(), goals[i]), 0.5f) << "agent " << i;
}

TEST_F(Navigation, ChangingTheAgentTypeMidWalkKeepsTheDestination) {
    Arena();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Seconds(1);
    Vector3 before = agent->transform()->position();
    // Each type has its own mesh, so the agent has to move to another one while keeping its place
    // and its destination. Type 3 is wider, so its path has to be found anew.
    agent->SetAgentTypeID(3);
    EXPECT_EQ(agent->agentTypeID(), 3);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(Flat(agent->destination(), {5, 0, 0}), 0.01f);
    EXPECT_LT(Flat(agent->transform()->position(), before), 0.3f) << "carried over where it stood";
    agent->SetAgentTypeID(3);  // the type it has: nothing changes
    EXPECT_TRUE(agent->hasPath());
    Seconds(8);
    EXPECT_LT(Flat(agent->transform()->position(), {5, 0, 0}), 0.3f);

    // Moved by code and switched before the crowd saw the move: it stays where it was put.
    agent->transform()->SetPosition({-2, 0, 3});
    // No frame has passed since the transform was moved, so the switch must start from the
    // transform and not from the agent's last simulated position.
    agent->SetAgentTypeID(0);
    EXPECT_LT(Flat(agent->transform()->position(), {-2, 0, 3}), 0.3f);
    // A frame later the agent must still be there, not pulled back to where it was before the
    // move.
    Frames(1);
    EXPECT_LT(Flat(agent->transform()->position(), {-2, 0, 3}), 0.3f);
}

TEST_F(Navigation, ASetVelocityPushesTheAgentAndThenItsSteeringTakesOver) {
    Ground({0, 0, 0}, {20, 0, 20});
    NavMesh::Build();
    NavMeshAgent* idle = Agent({0, 0, -5});
    // Without a destination nothing but this push moves the agent, so the distance it slides shows
    // how it brakes.
    idle->SetVelocity({5, 0, 0});
    EXPECT_NEAR(idle->velocity().x, 5.0f, 1e-4f);
    Frames(1);
    // One frame at speed 5 covers about 0.083.
    EXPECT_GT(idle->transform()->position().x, 0.05f) << "moved by the push at once";
    Seconds(2);
    EXPECT_NEAR(Engine::Math::Magnitude(idle->velocity()), 0.0f, 1e-3f) << "the push dies away";
    float slid = idle->transform()->position().x;
    EXPECT_GT(slid, 1.0f);
    // With v = 5, a slide of 1.6 matches an acceleration of about 8: 25 / 16 = 1.56.
    EXPECT_LT(slid, 2.5f) << "about v^2 / (2 a) = 1.6";

    NavMeshAgent* walker = Agent({-5, 0, 0});
    ASSERT_TRUE(walker->SetDestination({-5, 0, 6}));
    Seconds(0.5);
    // The walker is heading for +z, so this push is straight against its way. Two frames are too
    // short for its steering to turn it round, while six seconds are ample.
    walker->SetVelocity({0, 0, -6});
    Frames(2);
    EXPECT_LT(walker->velocity().z, 0.0f) << "pushed back against its way";
    Seconds(6);
    EXPECT_LT(Flat(walker->transform()->position(), {-5, 0, 6}), 0.3f) << "steering resumed and arrived";
}

TEST_F(Navigation, DisabledAgentsAreOffTheMeshAndComeBackWhereTheirTransformIs) {
    Arena();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // Disabling takes the agent off the mesh and drops its path. Requests made in this state
    // return false instead of being kept for later.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    NavMeshPath path;
    EXPECT_FALSE(agent->CalculatePath({5, 0, 0}, path));
    // Moved while disabled, so the agent has to take its new place from the transform when it
    // returns.
    agent->transform()->SetPosition({-5, 0, 8});
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath()) << "no path after re-enabling";
    EXPECT_LT(Flat(agent->nextPosition(), {-5, 0, 8}), 0.01f);
    Seconds(1);
    EXPECT_LT(Flat(agent->transform()->position(), {-5, 0, 8}), 0.01f) << "stands still";
}

TEST_F(Navigation, WarpAndTransformMovesPlaceTheAgentAnew) {
    Arena();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->Warp({6, 0, 6}));
    EXPECT_LT(Flat(agent->nextPosition(), {6, 0, 6}), 0.01f);
    // A failed warp changes nothing; the agent is not moved to the nearest mesh.
    EXPECT_FALSE(agent->Warp({60, 0, 0})) << "no mesh there";
    EXPECT_LT(Flat(agent->nextPosition(), {6, 0, 6}), 0.01f) << "stays where it was";
    ASSERT_TRUE(agent->SetDestination({6, 0, -6}));
    // A move made through the transform is picked up on the next frame, unlike Warp, which acts at
    // once. The tolerance of 0.2 leaves room for the first step the agent may take on that frame.
    agent->transform()->SetPosition({-6, 0, -6});
    Frames(1);
    EXPECT_LT(Flat(agent->nextPosition(), {-6, 0, -6}), 0.2f) << "moved with its transform";
    EXPECT_TRUE(agent->hasPath()) << "and still heads for its destination";
}

TEST_F(Navigation, TurningAWalkingAgentsObjectKeepsItsPace) {
    Arena();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->SetSpeed(3);
    ASSERT_TRUE(agent->SetDestination({-5, 0, 8}));
    float fastest = 0;
    for (int i = 0; i < 60; ++i) {
        // The rotation changes on each frame while the position is left alone. If that counted as
        // a move, the agent would be placed anew every time, lose its velocity and never near its
        // speed of 3.
        agent->transform()->SetRotation(
            Engine::Math::Euler(0, float(i) * 7, 0));  // a visuals rotator at work
        Frames(1);
        fastest = std::max(fastest, Engine::Math::Magnitude(agent->velocity()));
    }
    EXPECT_GT(fastest, 2.5f) << "a turn is not a move: the agent is not put down anew";
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(Navigation, AnAgentsPathStartsAtTheAgent) {
    Arena();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    NavMeshPath path;
    // Takes only a target, as the start is the agent's own position on the mesh.
    ASSERT_TRUE(agent->CalculatePath({5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_LT(Flat(path.corners.front(), {-5, 0, 0}), 0.01f);
    ASSERT_TRUE(agent->CalculatePath({-5, 0, 0}, path));
    EXPECT_EQ(path.corners.size(), 1u) << "a path to where it stands has a single corner";
}

// SetDestination and CalculatePath find a target's mesh point alike: the agent takes a destination
// exactly where a path exists, and walks to that path's end.
TEST_F(Navigation, AnAgentWalksWhereverAPathLeadsAndNowhereElse) {
    struct Case {
        const char* name;
        Vector3 target;
        bool found;
        NavMeshPathStatus status;
    };
    // The status describes the target itself, not the walk. A point above the mesh or past its
    // edge gives a partial path, because the path ends at the nearest mesh point, yet the agent
    // still accepts it as a destination.
    const std::vector<Case> cases = {
        {"on the mesh", {6, 0, 6}, true, NavMeshPathStatus::PathComplete},
        {"past the edge: walked to the nearest point", {14, 0, 4}, true, NavMeshPathStatus::PathPartial},
        {"above the mesh", {-6, 5, -6}, true, NavMeshPathStatus::PathPartial},
        {"on an island beyond a gap: as far as it goes", {20, 0, 0}, true, NavMeshPathStatus::PathPartial},
        {"far from any mesh", {0, 60, 0}, false, NavMeshPathStatus::PathInvalid},
    };
    Ground({0, 0, 0}, {20, 0, 20});
    Ground({20, 0, 0}, {4, 0, 4});
    NavMesh::Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* agent = Agent({-5, 0, 0});
        NavMeshPath path;
        EXPECT_EQ(agent->CalculatePath(c.target, path), c.found);
        EXPECT_EQ(path.status, c.status);
        EXPECT_EQ(agent->SetDestination(c.target), c.found);
        EXPECT_EQ(agent->hasPath(), c.found);
        // The longest walk is about 14.5 m, from x = -5 to the edge near 9.5, and takes less than
        // 4 s at a speed of 4.
        Seconds(6);
        // Without a path there is no last corner to read; the agent should then stand where it
        // started.
        Vector3 end = c.found ? path.corners.back() : Vector3(-5, 0, 0);
        EXPECT_LT(Flat(agent->transform()->position(), end), 0.3f);
        // Removed at once, so the next case's agent does not start in the same spot as this one.
        Engine::DestroyImmediate(agent->gameObject());
    }
}

TEST_F(Navigation, ResetPathStopsAWalkingAgent) {
    Arena();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({-5, 0, 8}));
    Seconds(0.5);
    ASSERT_GT(Engine::Math::Magnitude(agent->velocity()), 1.0f);
    // The path goes at once, but the velocity does not: the agent brakes over the following
    // frames, so the test waits before noting where it stands.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Flat(agent->destination(), agent->transform()->position()), 1e-4f) << "no destination left";
    Seconds(1);  // it slows down at its acceleration
    Vector3 stood = agent->transform()->position();
    Seconds(1);
    EXPECT_LT(Flat(agent->transform()->position(), stood), 1e-3f) << "and stands";
    // Half a second at no more than 4 covers at most 2 m, and braking adds about 1 m.
    EXPECT_LT(stood.z, 4.0f) << "well short of the destination it had";
    EXPECT_NEAR(Engine::Math::Magnitude(agent->velocity()), 0.0f, 1e-3f);
}

class NavigationScenes : public AqTest::EngineTest {
protected:
    // This folder has its own navigation settings, with two agent types instead of the four used
    // above.
    std::filesystem::path ContentRoot() const override { return AqTest::FixturesDir() / "navigation"; }
};

TEST_F(NavigationScenes, AMapWithSurfacesBuildsItsMeshesBeforeItsLoadCompletes) {
    EXPECT_FALSE(NavMesh::IsBuilt(0));
    bool builtAtNotice = false, agentPlacedAtNotice = false;
    // The values are taken inside the notice, because looking after the frames have run could not
    // tell whether the mesh came before or after it.
    rt().scenes().sceneLoaded.Add([&](Engine::Scene*, Engine::LoadSceneMode) {
        builtAtNotice = NavMesh::IsBuilt(0) && NavMesh::IsBuilt(1);
        agentPlacedAtNotice = GameObject::Find("Walker")->GetComponent<NavMeshAgent>()->isOnNavMesh();
    });
    auto op = rt().scenes().LoadSceneAsync(0, Engine::LoadSceneMode::Additive);
    Frames(3);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(builtAtNotice);
    EXPECT_TRUE(agentPlacedAtNotice) << "agents that woke before the mesh are placed on it";
    EXPECT_EQ(Engine::Navigation::Current().settings().agentTypes.size(), 2u);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({2, 0, 2}, hit, 0.5f, NavMesh::AllAreas));

    rt().scenes().UnloadSceneAsync(op->scene());
    Frames(2);
    // Unloading the scene is enough to drop the mesh; nobody calls Build here.
    EXPECT_FALSE(NavMesh::IsBuilt(0)) << "its ground left with it";
}

// The fixture's crowds have 16 places at first: the 17th agent of a type grows its crowd, and every
// agent, old and new, walks.
TEST_F(NavigationScenes, MoreAgentsThanACrowdsFirstCapacityAllWalk) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.1f, 0});
    ground->AddComponent<Engine::BoxCollider>(Engine::BoxColliderDef{.size = {40, 0.2f, 40}});
    ground->AddComponent<Engine::NavMeshSurface>();
    NavMesh::Build();
    Engine::Log::Capture capture;
    std::vector<NavMeshAgent*> agents;
    // Places agents in rows of 20, 1.5 apart, with each destination 10 further along z, so
    // neighbours walk side by side. A failed ASSERT leaves only this lambda, and the loops around
    // it go on.
    auto walk = [&](int i) {
        GameObject* g = GameObject::Create("Agent");
        g->transform()->SetPosition({-15.0f + 1.5f * float(i % 20), 0, -12.0f + 2.0f * float(i / 20)});
        agents.push_back(g->AddComponent<NavMeshAgent>(Engine::NavMeshAgentDef{.speed = 4.0f}));
        ASSERT_TRUE(agents.back()->isOnNavMesh()) << "agent " << i;
        ASSERT_TRUE(agents.back()->SetDestination(g->transform()->position() + Vector3(0, 0, 10)));
    };
    for (int i = 0; i < 12; ++i) walk(i);
    Seconds(0.5);  // the first ones are on their way when the crowd grows
    // The crowd outgrows 16 places within this batch, while the first twelve agents are walking.
    // Growing must not lose their paths.
    for (int i = 12; i < 40; ++i) walk(i);
    // 10 m at a speed of 4 take 2.5 s, so the late agents arrive as well.
    Seconds(5);
    for (size_t i = 0; i < agents.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Flat(agents[i]->transform()->position(), agents[i]->destination()), 0.5f);
    }
    // Running out of places would be logged, so silence shows that the crowd grew and turned
    // nobody away.
    EXPECT_EQ(capture.Count(Engine::Log::Level::Warning, "full"), 0u);
}

TEST_F(NavigationScenes, BadSettingsNameTheFileAndTheEntry) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Numbers are bounded on both sides, so a huge radius or cell size is refused as firmly as
    // zero. Ids and area indices must be unique, and the error names the later of two equal
    // entries: the second id 1 is reported as entry 1.
    const std::vector<Case> cases = {
        {R"({"agentTypes": [{"id": 0, "radius": 0}]})", "/agentTypes/0/radius: expected a radius above 0"},
        {R"({"agentTypes": [{"id": 0, "radius": 1e9}]})",
         "/agentTypes/0/radius: expected a radius above 0 and at most 100"},
        {R"({"agentTypes": [{"id": 0}], "build": {"cellSize": 1e30}})",
         "/build/cellSize: expected a cell size above 0.01 and at most 10"},
        {R"({"agentTypes": [{"id": 1}, {"id": 1}]})", "/agentTypes/1/id: agent type ids are unique"},
        {R"({"agentTypes": [{"id": 0}], "areas": [{"index": 16}]})",
         "/areas/0/index: area indices are unique, from 0 to 15"},
        {R"({"agentTypes": [{"id": 0, "speed": 1}]})", "unknown field 'speed'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // The text is parsed in memory and the name passed in only labels the errors, so no
            // settings file is needed.
            Engine::NavigationSettings::Read(Engine::Json::parse(c.json), "settings/navigation.json");
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("settings/navigation.json: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
