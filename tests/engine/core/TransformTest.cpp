/*
 * Checks the transform's rotation convention, parent and child arithmetic, and the handling of
 * degenerate input, along with the math functions behind them. Expected values are small enough to
 * work out by hand and are compared within a tolerance, except where a value must stay exactly as
 * it was. The math test needs no engine fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using Engine::GameObject;
using Engine::Vector3;
namespace M = Engine::Math;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public AqTest::EngineTest {};

// A yaw of 90 degrees carries +z to +x and +x to -z.
TEST_F(Transforms, PositiveYawTurnsForwardTowardRight) {
    GameObject* g = GameObject::Create("G");
    g->transform()->SetEulerAngles({0, 90, 0});
    ExpectNear(g->transform()->forward(), {1, 0, 0});
    ExpectNear(g->transform()->right(), {0, 0, -1});
    ExpectNear(g->transform()->eulerAngles(), {0, 90, 0});
}

TEST_F(Transforms, ParentingComposesAndKeepsTheWorldPoseWhenAsked) {
    GameObject* p = GameObject::Create("P");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetEulerAngles({0, 90, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("C", p->transform());
    c->transform()->SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's
    // 10, which gives x = 12.
    ExpectNear(c->transform()->position(), {12, 0, 0});
    c->transform()->SetParent(nullptr);
    ExpectNear(c->transform()->position(), {12, 0, 0});
    ExpectNear(c->transform()->lossyScale(), {2, 2, 2});
    // With false the local values stay and the world pose changes, so the old world position
    // becomes the local one.
    c->transform()->SetParent(p->transform(), false);
    ExpectNear(c->transform()->localPosition(), {12, 0, 0});
}

TEST_F(Transforms, LookAtAndLookRotationIgnoreZeroDirections) {
    GameObject* g = GameObject::Create("G");
    g->transform()->LookAt(Vector3(0, 0, -5));
    ExpectNear(g->transform()->forward(), {0, 0, -1});
    auto before = g->transform()->rotation();
    // Looking at its own position gives no direction, so the rotation must stay exactly equal.
    g->transform()->LookAt(g->transform()->position());
    EXPECT_EQ(g->transform()->rotation(), before);
    EXPECT_EQ(M::LookRotation(Vector3(0.0f)), M::Identity());
    // Straight up: still a valid rotation with +z up.
    ExpectNear(M::LookRotation({0, 1, 0}) * Vector3(0, 0, 1), {0, 1, 0});
}

TEST_F(Transforms, NonFiniteValuesAreRefused) {
    GameObject* g = GameObject::Create("G");
    g->transform()->SetPosition({1, 2, 3});
    Engine::Log::Capture capture;
    g->transform()->SetPosition({NAN, 0, 0});
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "non-finite"), 1u);
    // One bad component refuses the whole assignment; y and z are not taken either.
    ExpectNear(g->transform()->position(), {1, 2, 3});
    EXPECT_EQ(M::Normalized(Vector3(0.0f)), Vector3(0.0f));
}

TEST(MathTest, EulerRoundTripsAndAnglesAreSigned) {
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 5, 0), Vector3(0, 270, 45)}) {
        Vector3 back = M::EulerAngles(M::Euler(e));
        // Different angle triples can mean the same rotation, such as 350 and -10, so the turned
        // vectors are compared instead of the angles.
        ExpectNear(M::Euler(back) * Vector3(1, 2, 3), M::Euler(e) * Vector3(1, 2, 3));
    }
    EXPECT_NEAR(M::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(M::SignedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(M::Angle(Vector3(0.0f), Vector3(1, 0, 0)), 0.0f);
}

}  // namespace
