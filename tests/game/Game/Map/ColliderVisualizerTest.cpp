/*
 * Draws a collider visualizer's gizmos for capsules, boxes, meshes and a bare object, and measures
 * what comes out. Each test builds an object, opens a Gizmos::Capture before the draw, calls
 * OnDrawGizmos by hand and then reads the recorded lines or triangles. The expected bounds are
 * worked out from the collider's numbers and the object's pose. Only the last test also lets
 * running frames do the drawing, with the debug view switched on and off again.
 */
#include <gtest/gtest.h>

#include "Game/Map/OldMap/Utils/ColliderVisualizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Gizmos.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Gizmos;
using Engine::Vector3;
using Game::Map::OldMap::Utils::ColliderVisualizer;

class ColliderVisualizerTest : public AqTest::EngineTest {
protected:
    // Adds a new component on every call, so a test that draws the same object again fetches the
    // existing one with GetComponent instead.
    ColliderVisualizer* Visualizer(Engine::GameObject* g, bool solid = false) {
        auto* v = g->AddComponent<ColliderVisualizer>();
        v->renderAsTransparentMesh = solid;
        return v;
    }
    static float Lowest(const std::vector<Gizmos::Line>& lines, int axis) {
        // With no lines this start value is returned as it is, so callers check the line count
        // first or fail on an absurd bound.
        float lo = 1e9f;
        for (const auto& l : lines) lo = std::min({lo, l.from[axis], l.to[axis]});
        return lo;
    }
    static float Highest(const std::vector<Gizmos::Line>& lines, int axis) {
        float hi = -1e9f;
        for (const auto& l : lines) hi = std::max({hi, l.from[axis], l.to[axis]});
        return hi;
    }
};

TEST_F(ColliderVisualizerTest, AWireCapsuleIsTwoRingsFromItsCentreAlongItsAxisJoinedByTwentyLines) {
    const struct {
        int direction;
        float height, radius;
        float ringAt;  // the second ring, along the axis from the centre (height - 2 radius)
    } cases[] = {
        {1, 2.0f, 0.5f, 1.0f}, {0, 3.0f, 0.5f, 2.0f}, {2, 2.0f, 0.25f, 1.5f}, {1, 0.6f, 0.5f, -0.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        auto* g = Engine::GameObject::Create("Capsule");
        g->transform()->SetPosition({1, 2, 3});
        g->AddComponent<Engine::CapsuleCollider>(Engine::CapsuleColliderDef{
            .center = {0, 0, 0}, .radius = c.radius, .height = c.height, .direction = c.direction});
        Gizmos::Capture drawn;
        Visualizer(g)->OnDrawGizmos();
        ASSERT_EQ(drawn.lines.size(), 60u);
        const Vector3 centre(1, 2, 3);
        const int axis = c.direction;
        // The first ring sits at the centre and the second at ringAt, which can be negative:
        // height 0.6 and radius 0.5 give 0.6 - 1 = -0.4, so at y = 2 the lines run from 1.6 to 2.
        EXPECT_NEAR(Lowest(drawn.lines, axis), centre[axis] + std::min(0.0f, c.ringAt), 1e-4f);
        EXPECT_NEAR(Highest(drawn.lines, axis), centre[axis] + std::max(0.0f, c.ringAt), 1e-4f);
        // The next axis round, wrapping from 2 to 0, lies in the plane of the rings, so the reach
        // along it is the radius.
        const int across = (axis + 1) % 3;
        EXPECT_NEAR(Highest(drawn.lines, across) - centre[across], c.radius, 1e-4f);
        // The 20 side lines run along the axis by the ring's offset.
        int sides = 0;
        // The difference is signed, so a side line must start at the centre ring. Ring segments
        // have no extent along the axis and match no offset other than 0, which the second
        // condition rules out.
        for (const auto& l : drawn.lines)
            if (std::abs((l.to - l.from)[axis] - c.ringAt) < 1e-4f && std::abs(c.ringAt) > 0) ++sides;
        EXPECT_EQ(sides, 20);
        Engine::DestroyImmediate(g);
    }
    Gizmos::Capture drawn;
    ColliderVisualizer::DrawWireCapsule({0, 0, 0}, 2, 0.5f, 3);
    EXPECT_TRUE(drawn.lines.empty()) << "no axis 3";
}

TEST_F(ColliderVisualizerTest, ASolidCapsuleIsDrawnClosedAroundItsCentre) {
    auto* g = Engine::GameObject::Create("Capsule");
    g->AddComponent<Engine::CapsuleCollider>(
        Engine::CapsuleColliderDef{.center = {0, 1, 0}, .radius = 0.5f, .height = 2.0f, .direction = 1});
    Gizmos::Capture drawn;
    Visualizer(g, true)->OnDrawGizmos();
    ASSERT_FALSE(drawn.triangles.empty());
    float lo = 1e9f, hi = -1e9f, wide = 0;
    for (const auto& t : drawn.triangles)
        for (const Vector3& p : {t.a, t.b, t.c}) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
            wide = std::max(wide, std::abs(p.x));
        }
    // The solid shape spans the whole height about the centre: 1 - 2/2 = 0 up to 1 + 2/2 = 2,
    // unlike the wire one, which starts at the centre.
    EXPECT_NEAR(lo, 0.0f, 1e-4f);
    EXPECT_NEAR(hi, 2.0f, 1e-4f);
    EXPECT_NEAR(wide, 0.5f, 1e-4f);
    EXPECT_EQ(drawn.triangles.front().color, Engine::Color(0, 1, 0, 0.5f));
}

TEST_F(ColliderVisualizerTest, BoxesFollowTheObjectsWorldPoseAndMeshesDrawTheirTriangles) {
    auto* box = Engine::GameObject::Create("Box");
    box->transform()->SetPosition({10, 0, 0});
    box->transform()->SetLocalScale({2, 1, 1});
    box->AddComponent<Engine::BoxCollider>(Engine::BoxColliderDef{.center = {0, 0.5f, 0}, .size = {1, 1, 1}});
    {
        Gizmos::Capture drawn;
        Visualizer(box)->OnDrawGizmos();
        ASSERT_EQ(drawn.lines.size(), 12u);
        // The local half width of 0.5 doubles under the x scale of 2, so the box reaches 1 to each
        // side of x = 10.
        EXPECT_NEAR(Lowest(drawn.lines, 0), 9.0f, 1e-4f);
        EXPECT_NEAR(Highest(drawn.lines, 0), 11.0f, 1e-4f);
        // The collider's own centre counts too: 0.5 up plus half the height of 1.
        EXPECT_NEAR(Highest(drawn.lines, 1), 1.0f, 1e-4f);
    }
    {
        Gizmos::Capture drawn;
        box->GetComponent<ColliderVisualizer>()->renderAsTransparentMesh = true;
        box->GetComponent<ColliderVisualizer>()->OnDrawGizmos();
        // Six faces of two triangles each.
        EXPECT_EQ(drawn.triangles.size(), 12u);
    }
    auto* floor = Engine::GameObject::Create("Floor");
    auto* mesh = floor->AddComponent<Engine::MeshCollider>();
    // One capture spans both draws of the floor; the first must leave it empty for the count after
    // the second to hold.
    Gizmos::Capture drawn;
    Visualizer(floor)->OnDrawGizmos();
    EXPECT_TRUE(drawn.lines.empty()) << "a mesh collider without a mesh draws nothing";
    mesh->SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 2, 3});
    floor->GetComponent<ColliderVisualizer>()->OnDrawGizmos();
    // Three edges for each of the two triangles; the diagonal they share is drawn twice.
    EXPECT_EQ(drawn.lines.size(), 6u);
}

TEST_F(ColliderVisualizerTest, AnObjectWithoutAColliderWarnsEveryTimeAndDrawsNothing) {
    auto* g = Engine::GameObject::Create("Bare");
    ColliderVisualizer* v = Visualizer(g);
    Engine::Log::Capture log;
    Gizmos::Capture drawn;
    v->OnDrawGizmos();
    v->OnDrawGizmos();
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "no collider"), 2u);
    EXPECT_TRUE(drawn.lines.empty());
    EXPECT_TRUE(drawn.triangles.empty());
    // Nothing draws while the debug view is off; once on, every frame draws.
    Gizmos::SetEnabled(true);
    Frames(2);
    Gizmos::SetEnabled(false);
    Frames(1);
    // Two warnings from the direct calls and two from the frames with the view on; the frame after
    // it is switched off adds none.
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "no collider"), 4u);
}

}  // namespace
