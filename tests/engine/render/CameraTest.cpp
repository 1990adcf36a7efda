/*
 * Checks how a camera maps between world, viewport and screen, and which camera counts as the main
 * one. Expected positions are worked out from the current screen size, so they do not depend on a
 * particular window. The cameras are built through one helper that also tags them, which is what
 * the choice of the main camera turns on.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class CameraTest : public AqTest::EngineTest {
protected:
    Camera* MakeCamera(Vector3 position, Vector3 euler) {
        GameObject* g = GameObject::Create("Cam");
        g->SetTag("MainCamera");
        g->transform()->SetPosition(position);
        g->transform()->SetEulerAngles(euler);
        return g->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ProjectsLeftHandedWithOriginBottomLeft) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), cam);
    float w = float(Screen::width()), h = float(Screen::height());
    struct Case {
        Vector3 world;
        // A false value only means that the direction is not checked as right or above; left is
        // decided from the sign of world.x.
        bool right, above;
    };
    Vector3 ahead = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(ahead.x, w * 0.5f, 1e-3f);
    EXPECT_NEAR(ahead.y, h * 0.5f, 1e-3f);
    // z is the distance along the view direction in world units: from -10 to 0 is 10. Behind the
    // camera it turns negative.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    for (Case c :
         {Case{{2, 0, 0}, true, false}, Case{{-2, 0, 0}, false, false}, Case{{0, 2, 0}, false, true}}) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        if (c.right) {
            EXPECT_GT(s.x, w * 0.5f);
        } else if (c.world.x < 0) {
            EXPECT_LT(s.x, w * 0.5f);
        }
        if (c.above) {
            EXPECT_GT(s.y, h * 0.5f);
        }
    }
    Vector3 behind = cam->WorldToScreenPoint({0, 0, -20});
    EXPECT_LT(behind.z, 0.0f);
}

TEST_F(CameraTest, ViewportAndWorldPointsRoundTrip) {
    Camera* cam = MakeCamera({3, 8, -6}, {40, 25, 0});
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(4, 1, 2), Vector3(-3, 0.5f, 7)}) {
        Vector3 v = cam->WorldToViewportPoint(p);
        Vector3 back = cam->ViewportToWorldPoint(v);
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
        Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_NEAR(s.x, v.x * float(Screen::width()), 1e-2f);
        EXPECT_NEAR(s.y, v.y * float(Screen::height()), 1e-2f);
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    GameObject* other = GameObject::Create("Other");
    Camera* plain = other->AddComponent<Camera>();
    Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The untagged camera was created first, so the tag decides here and not the order of
    // creation.
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
