#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/Rigidbody.h"

using Engine::CharacterBody;
using Engine::CollisionDetectionMode;
using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Vector3;
using Log = std::vector<std::string>;

namespace {

class Motion : public AqTest::PhysicsTest {
protected:
    // A hero-sized capsule standing on a floor at y = 0.
    CharacterBody* Hero(const Vector3& at) {
        GameObject* g = Object("Hero", at, "Hero");
        return g->AddComponent<CharacterBody>(Engine::CharacterBodyDef{});
    }
    void Floor() { Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, false, "Walkable"); }
};

TEST_F(Motion, ACharacterBodyWalksFreelyOverTheFloorItStandsOn) {
    Floor();
    CharacterBody* hero = Hero({0, 0, 0});
    for (int i = 0; i < 50; ++i) hero->Move({0.1f, 0, 0});
    EXPECT_NEAR(hero->transform()->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(hero->transform()->position().y, 0.0f, 1e-4f) << "no gravity, no drift";
}

TEST_F(Motion, ACharacterBodySlidesAlongAWallInsteadOfPassingIt) {
    Floor();
    Box("Wall", {2, 1, 0}, {1, 2, 20}, false, "Wall");
    CharacterBody* hero = Hero({0, 0, 0});
    for (int i = 0; i < 40; ++i) hero->Move({0.1f, 0, 0.1f});
    Vector3 p = hero->transform()->position();
    EXPECT_LT(p.x, 1.5f - 0.5f + 1e-3f) << "stopped by the wall's face, a radius away";
    EXPECT_GT(p.x, 0.9f);
    EXPECT_NEAR(p.z, 4.0f, 0.05f) << "kept the motion along the wall";
    EXPECT_TRUE(Engine::HasFlag(hero->Move({1, 0, 0}), Engine::CollisionFlags::Sides));
    EXPECT_LT(hero->transform()->position().x, 1.0f + 1e-3f);
}

TEST_F(Motion, ACharacterBodyCannotBeForcedThroughAThinWall) {
    Box("Wall", {1, 1, 0}, {0.05f, 2, 5}, false, "Wall");
    CharacterBody* hero = Hero({0, 0, 0});
    hero->Move({5, 0, 0});
    EXPECT_LT(hero->transform()->position().x, 1.0f - 0.5f + 1e-3f);
    for (int i = 0; i < 20; ++i) hero->Move({0.3f, 0, 0});
    EXPECT_LT(hero->transform()->position().x, 1.0f - 0.5f + 1e-3f);
}

TEST_F(Motion, ACharacterBodyIgnoresSolidsOnLayersItDoesNotMeet) {
    Box("Shot", {1, 1, 0}, {0.5f, 0.5f, 0.5f}, false, "HeroProjectile");
    CharacterBody* hero = Hero({0, 0, 0});
    hero->Move({3, 0, 0});
    EXPECT_NEAR(hero->transform()->position().x, 3.0f, 1e-4f);
}

TEST_F(Motion, ACharacterBodyPushedIntoASolidIsMovedOutFirst) {
    Box("Crate", {0.6f, 1, 0}, {1, 2, 1}, false, "Wall");
    CharacterBody* hero = Hero({0, 0, 0});
    hero->Move({0, 0, 0.01f});
    EXPECT_LT(hero->transform()->position().x, 0.6f - 0.5f - 0.5f + 1e-3f);
}

TEST_F(Motion, RigidBodiesMoveByVelocityAndGravityUnlessKinematic) {
    struct Case {
        const char* name;
        Engine::RigidbodyDef def;
        Vector3 velocity;
        Vector3 after;  // position after 1 s (50 steps)
    };
    const float g = -9.81f;
    const std::vector<Case> cases = {
        {"velocity, no gravity", {.useGravity = false}, {2, 0, 0}, {2, 0, 0}},
        // Semi-implicit Euler: the velocity changes before the step moves.
        {"falling", {.useGravity = true}, {0, 0, 0}, {0, g * 0.02f * 0.02f * (50 * 51 / 2), 0}},
        {"kinematic", {.isKinematic = true}, {2, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* item = Ball("Item", {0, 0, 0}, 0.25f, true, "Collectible");
        Rigidbody* rb = item->AddComponent<Rigidbody>(c.def);
        rb->SetVelocity(c.velocity);
        Steps(50);
        Vector3 p = item->transform()->position();
        EXPECT_NEAR(p.x, c.after.x, 1e-3f);
        EXPECT_NEAR(p.y, c.after.y, 1e-2f);
        Engine::DestroyImmediate(item);
    }
}

TEST_F(Motion, ADynamicBodyStopsAtAWallAndLosesItsSpeedIntoIt) {
    Box("Wall", {3, 0, 0}, {0.1f, 4, 4}, false, "Wall");
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.2f);
    auto* rb = ball->AddComponent<Rigidbody>(Engine::RigidbodyDef{.useGravity = false});
    rb->SetVelocity({40, 0, 3});
    Steps(10);
    Vector3 p = ball->transform()->position();
    EXPECT_LT(p.x, 3 - 0.05f - 0.2f + 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-4f);
    Log got = TakeLog();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Log{"Ball.Hit(Wall)", "Wall.Hit(Ball)"}));
}

// A projectile-sized body moved by its transform at 40 units per second covers 0.8 per 50 Hz step,
// far more than the thin wall and trigger in its way.
TEST_F(Motion, FastSmallBodiesDoNotTunnelThroughThinWallsOrTriggers) {
    struct Case {
        const char* name;
        bool wallIsTrigger;
        CollisionDetectionMode mode;
        Log expected;
        bool stopsAtWall;
    };
    const std::vector<Case> cases = {
        {"solid wall, continuous",
         false,
         CollisionDetectionMode::Continuous,
         {"Shot.Hit(Wall)", "Wall.Hit(Shot)"},
         true},
        {"trigger, continuous",
         true,
         CollisionDetectionMode::Continuous,
         {"Shot.Enter(Wall)", "Shot.Exit(Wall)", "Wall.Enter(Shot)", "Wall.Exit(Shot)"},
         false},
        {"solid wall, discrete (the fault continuous mode prevents)",
         false,
         CollisionDetectionMode::Discrete,
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = Box("Wall", {5.1f, 0, 0}, {0.05f, 3, 3}, c.wallIsTrigger, "Wall");
        GameObject* shot = Ball("Shot", {0, 0, 0}, 0.1f, false, "HeroProjectile");
        shot->AddComponent<Rigidbody>(
            Engine::RigidbodyDef{.isKinematic = true, .collisionDetection = c.mode});
        Steps(1);
        for (int i = 0; i < 15; ++i) {
            shot->transform()->Translate({0.8f, 0, 0}, true);
            Steps(1);
            if (!log.empty() && c.stopsAtWall) break;
        }
        Log got = TakeLog();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected);
        if (c.stopsAtWall) {
            EXPECT_LT(shot->transform()->position().x, 5.1f - 0.025f - 0.1f + 1e-3f);
        }
        Engine::DestroyImmediate(wall);
        Engine::DestroyImmediate(shot);
    }
}

}  // namespace
