/*
 * Checks what ray, sphere cast and overlap queries report: which colliders, in which order, and at
 * what distance. Tests place objects through the shared fixture and query straight away; the last
 * one alone runs steps, because it swaps colliders in and out of the world. Expected distances
 * follow from the geometry, usually the collider's centre minus half its width. Masks, trigger
 * handling and starts inside a collider each get their own test.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

using Engine::GameObject;
using Engine::LayerMask;
using Engine::Physics;
using Engine::QueryTriggers;
using Engine::RaycastHit;
using Engine::Vector3;

namespace {

class Queries : public AqTest::PhysicsTest {
protected:
    // Keeps the order of the hits, so comparing the result checks the order as well as the
    // members.
    std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.gameObject()->name());
        return out;
    }
};

TEST_F(Queries, RaycastReturnsTheNearestHitWithPointNormalAndDistance) {
    struct Case {
        const char* name;
        float wallX, enemyX;
        LayerMask mask;
        const char* expected;
        float distance;
    };
    // The ray starts at the origin and meets the near face, half a unit before the centre: 3 - 0.5
    // = 2.5, or 6 - 0.5 = 5.5 once the mask drops the wall. A null name means no hit is expected.
    const std::vector<Case> cases = {
        {"wall before enemy", 3, 6, Physics::DefaultRaycastLayers(), "Wall", 2.5f},
        {"enemy before wall", 6, 3, Physics::DefaultRaycastLayers(), "Enemy", 2.5f},
        {"mask leaves the wall out", 3, 6, LayerMask::GetMask("Enemy"), "Enemy", 5.5f},
        {"mask leaves both out", 3, 6, LayerMask::GetMask("Hero"), nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = Box("Wall", {c.wallX, 0, 0}, {1, 4, 4}, false, "Wall");
        GameObject* enemy = Box("Enemy", {c.enemyX, 0, 0}, {1, 1, 1}, false, "Enemy");
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, c.mask);
        EXPECT_EQ(found, c.expected != nullptr);
        // EXPECT_EQ lets the test go on after a mismatch, so this guard keeps a missed hit and a
        // null name out of the checks below.
        if (found && c.expected) {
            EXPECT_EQ(hit.gameObject()->name(), c.expected);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            // Holds because the ray starts at x = 0 and runs along +x with unit length, which
            // makes the point's x equal to the distance.
            EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
            EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
        }
        // Both go at once, or the next case would still meet them: the wall at 3 from the first
        // case would stand level with the second case's enemy.
        Engine::DestroyImmediate(wall);
        Engine::DestroyImmediate(enemy);
    }
}

TEST_F(Queries, ARayNeverReportsTheColliderItStartsIn) {
    // The room spans x from -2 to 2, so the ray leaves through its far side before it reaches the
    // target at 4.5. That exit must not count as a hit.
    Box("Room", {0, 0, 0}, {4, 4, 4});
    Box("Target", {5, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Target");
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})), (std::vector<std::string>{"Target"}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0})) << "nothing but the room that way";
}

TEST_F(Queries, TriggersAreHitUnlessTheQueryIgnoresThem) {
    Box("Zone", {2, 0, 0}, {1, 1, 1}, true);
    Box("Wall", {5, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Zone");
    // The mask is spelled out with its default value just to reach the trigger argument after it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity,
                                 Physics::DefaultRaycastLayers(), QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
}

TEST_F(Queries, RaycastAllListsEveryColliderOnceNearestFirst) {
    // Created out of order, so a list in creation order would read C, A, B and fail. Aside spans y
    // from 4.5 to 5.5, off the ray.
    Box("C", {9, 0, 0}, {1, 1, 1});
    Box("A", {3, 0, 0}, {1, 1, 1}, true);
    Box("B", {6, 0, 0}, {1, 1, 1});
    Box("Aside", {6, 5, 0}, {1, 1, 1});
    // The direction has length 2 on purpose: callers need not normalize it to find all three.
    auto hits = Physics::RaycastAll({0, 0, 0}, {2, 0, 0});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"A", "B", "C"}));
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    // B's near face at 5.5 lies within 7, C's at 8.5 beyond it.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 7.0f)), (std::vector<std::string>{"A", "B"}))
        << "the distance limits the ray";
    // Into a kept list: refilled, not appended to; a ray that meets nothing empties it.
    std::vector<RaycastHit> kept;
    Physics::RaycastAll({0, 0, 0}, {2, 0, 0}, kept);
    // The first call left three hits in the list; appending two more would give five.
    Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, kept, 7.0f);
    EXPECT_EQ(Names(kept), (std::vector<std::string>{"A", "B"}));
    Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, kept);
    EXPECT_TRUE(kept.empty());
}

TEST_F(Queries, AZeroDirectionHitsNothing) {
    Box("Wall", {0, 0, 0}, {1, 1, 1});
    Box("Near", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
    RaycastHit hit;
    // The start at x = 2 is clear of both boxes, which end at 0.5 and 0.6, and so is the sphere,
    // which reaches back to 1.5. The misses therefore don't come from skipping a collider at the
    // start.
    EXPECT_FALSE(Physics::Raycast({2, 0, 0}, {0, 0, 0}, hit));
    EXPECT_TRUE(Physics::RaycastAll({2, 0, 0}, {0, 0, 0}).empty());
    EXPECT_FALSE(Physics::SphereCast({2, 0, 0}, 0.5f, {0, 0, 0}, hit));
}

TEST_F(Queries, TheDefaultMaskLeavesOutTheIgnoreRaycastLayer) {
    Box("Ghost", {2, 0, 0}, {1, 1, 1}, false, "Ignore Raycast");
    Box("Wall", {5, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    // Ghost stands nearer, at 1.5 against 4.5, so it wins as soon as the mask lets its layer in.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, LayerMask::Everything()));
    EXPECT_EQ(hit.gameObject()->name(), "Ghost");
}

TEST_F(Queries, QueriesSeeMovesMadeSinceTheLastStep) {
    GameObject* wall = Box("Wall", {3, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    // No step runs between the move and the next ray, so the query itself has to take the new
    // position into account.
    wall->transform()->SetPosition({0, 10, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
}

TEST_F(Queries, RaysHitMeshFloorsFromAboveAndBelow) {
    GameObject* floor = Object("Floor", {0, 0, 0});
    // Two triangles form a 10 by 10 square at y = 0, wound so that the cross product of their
    // edges points up. The rays at x = z = 1 run through the diagonal both triangles share, so the
    // seam must not let them pass.
    floor->AddComponent<Engine::MeshCollider>()->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}},
                                                         {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({1, -3, 1}, {0, 1, 0}, hit));
    // The normal turns with the side the ray comes from; the winding alone would give +1 here too.
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f) << "toward the caster";
}

TEST_F(Queries, SphereCastFindsWhatAThinRayMisses) {
    // The post spans z from 0.4 to 0.8, so a ray at z = 0 passes it while a sphere of radius 0.5
    // catches its edge. Contact comes with the centre 0.3 before the face at x = 4.8, which is a
    // distance of 4.5.
    Box("Post", {5, 0, 0.6f}, {0.4f, 2, 0.4f});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Post");
    EXPECT_GT(hit.distance, 4.0f);
    EXPECT_LT(hit.distance, 5.0f);
    Box("Around", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit))
        << "what it overlaps at the start is skipped";
    EXPECT_EQ(hit.gameObject()->name(), "Post");
}

TEST_F(Queries, OverlapSphereListsTouchedCollidersInJoiningOrder) {
    // Sorting by distance would put First ahead, at 0.5 from the centre against 0.7, so the
    // expected order can only be that of joining.
    Box("Second", {1.2f, 0, 0}, {1, 1, 1}, true);
    Ball("First", {-1, 0, 0}, 0.5f);
    Box("Away", {5, 0, 0}, {1, 1, 1});
    std::vector<std::string> names;
    for (auto* c : Physics::OverlapSphere({0, 0, 0}, 1.0f)) names.push_back(c->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Second", "First"}));
    // Second is a trigger, so ignoring triggers leaves First alone.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Everything(), QueryTriggers::Ignore).size(),
              1u);
}

// Colliders that leave the world hand their place in it on to the next ones that join (pooled objects
// come and go every frame); each still meets the world with its own shape.
TEST_F(Queries, ACollidersComingBackMeetTheWorldWithTheirOwnShapes) {
    struct Kind {
        const char* name;
        // The size is the full width along x, which is what the ray below measures; the capsule's
        // height doesn't enter into it.
        std::function<GameObject*(const std::string& name, float size)> make;
    };
    const std::vector<Kind> kinds = {
        {"sphere",
         [&](const std::string& name, float size) {
             return Ball(name, {0, 0, 0}, size / 2);
         }},
        {"box",
         [&](const std::string& name, float size) {
             return Box(name, {0, 0, 0}, Vector3(size));
         }},
        {"capsule",
         [&](const std::string& name, float size) {
             GameObject* g = Object(name, {0, 0, 0});
             g->AddComponent<Engine::CapsuleCollider>(
                 Engine::CapsuleColliderDef{.radius = size / 2, .height = 2 * size});
             return g;
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto distance = [] {
            RaycastHit hit;
            // A miss gives -1, which no real distance can match.
            return Physics::Raycast({3, 0, 0}, {-1, 0, 0}, hit) ? hit.distance : -1.0f;
        };
        GameObject* small = kind.make("Small", 0.2f);
        Steps(1);
        small->SetActive(false);
        // Big joins with no step since Small left. If it met the world with Small's shape, the ray
        // would stop at 3 - 0.1 = 2.9 instead of 3 - 1 = 2.
        GameObject* big = kind.make("Big", 2);
        Steps(1);
        EXPECT_NEAR(distance(), 2.0f, 1e-4f);
        big->SetActive(false);
        small->SetActive(true);
        Steps(1);
        // The same swap the other way round: a leftover big shape would give 2 here.
        EXPECT_NEAR(distance(), 2.9f, 1e-4f);
        // Clears the world for the next kind, as all of them stand at the origin.
        Engine::DestroyImmediate(small);
        Engine::DestroyImmediate(big);
    }
}

}  // namespace
