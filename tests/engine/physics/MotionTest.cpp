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

// Projectile-sized bodies at 40 units per second cover 0.8 per 50 Hz step, far more than the thin wall
// (0.05) and trigger in their way.
class Shots : public Motion {
protected:
    static constexpr float Speed = 40.0f;
    static constexpr float WallX = 5.1f;
    enum class Mover { MovePosition, Velocity };

    GameObject* Wall(bool trigger, float x = WallX) {
        return Box("Wall", {x, 0, 0}, {0.05f, 3, 3}, trigger, "Wall");
    }
    // Kinematic when its flight is MovePosition, dynamic without gravity when it is its velocity.
    GameObject* Shot(const Vector3& at, Mover mover,
                     CollisionDetectionMode mode = CollisionDetectionMode::Continuous) {
        GameObject* shot = Ball("Shot", at, 0.1f, false, "HeroProjectile");
        shot->AddComponent<Rigidbody>(Engine::RigidbodyDef{
            .isKinematic = mover == Mover::MovePosition, .useGravity = false, .collisionDetection = mode});
        return shot;
    }
    // One step of flight along +x.
    void Fly(GameObject* shot, Mover mover) {
        auto* body = shot->GetComponent<Rigidbody>();
        if (mover == Mover::MovePosition)
            body->MovePosition(shot->transform()->position() + Vector3(Speed * 0.02f, 0, 0));
        else
            body->SetVelocity({Speed, 0, 0});
        Steps(1);
    }
    static Log Sorted(Log log) {
        std::sort(log.begin(), log.end());
        return log;
    }
    static Log Met(bool trigger) {
        return trigger ? Log{"Shot.Enter(Wall)", "Wall.Enter(Shot)"}
                       : Log{"Shot.Hit(Wall)", "Wall.Hit(Shot)"};
    }
    static constexpr const char* MoverName(Mover m) {
        return m == Mover::MovePosition ? "MovePosition" : "velocity";
    }
};

TEST_F(Shots, FastSmallBodiesDoNotTunnelThroughThinWallsOrTriggers) {
    struct Case {
        bool wallIsTrigger;
        CollisionDetectionMode mode;
        Mover mover;
        Log expected;
    };
    const std::vector<Case> cases = {
        {false, CollisionDetectionMode::Continuous, Mover::MovePosition, Met(false)},
        {false, CollisionDetectionMode::Continuous, Mover::Velocity, Met(false)},
        {true,
         CollisionDetectionMode::Continuous,
         Mover::MovePosition,
         {"Shot.Enter(Wall)", "Shot.Exit(Wall)", "Wall.Enter(Shot)", "Wall.Exit(Shot)"}},
        {true,
         CollisionDetectionMode::Continuous,
         Mover::Velocity,
         {"Shot.Enter(Wall)", "Shot.Exit(Wall)", "Wall.Enter(Shot)", "Wall.Exit(Shot)"}},
        // The fault continuous mode prevents.
        {false, CollisionDetectionMode::Discrete, Mover::MovePosition, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.wallIsTrigger ? "trigger" : "solid wall") << ", "
                     << (c.mode == CollisionDetectionMode::Continuous ? "continuous" : "discrete") << ", "
                     << MoverName(c.mover));
        GameObject* wall = Wall(c.wallIsTrigger);
        GameObject* shot = Shot({0, 0, 0}, c.mover, c.mode);
        Steps(1);
        bool stopsAtWall = !c.wallIsTrigger && !c.expected.empty();
        for (int i = 0; i < 15; ++i) {
            Fly(shot, c.mover);
            if (!log.empty() && stopsAtWall) break;
        }
        EXPECT_EQ(Sorted(TakeLog()), c.expected);
        if (stopsAtWall) {
            EXPECT_LT(shot->transform()->position().x, WallX - 0.025f - 0.1f + 1e-3f);
        }
        Engine::DestroyImmediate(wall);
        Engine::DestroyImmediate(shot);
    }
}

// Fired point-blank: the shot joins the world just before the wall and crosses it in its very first
// step, whether it is new or comes back from its pool, and whatever moves it.
TEST_F(Shots, AContinuousBodyIsSweptOnItsFirstStepInTheWorld) {
    struct Join {
        const char* name;
        std::function<GameObject*(const Vector3& muzzle, Mover mover)> fire;
    };
    const std::vector<Join> joins = {
        {"made at the muzzle", [&](const Vector3& muzzle, Mover mover) { return Shot(muzzle, mover); }},
        {"back from its pool",
         [&](const Vector3& muzzle, Mover mover) {
             GameObject* shot = Shot({0, 0, 30}, mover);  // flew and hit something far away
             Fly(shot, mover);
             shot->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
             shot->SetActive(false);
             Steps(1);
             shot->transform()->SetPosition(muzzle);
             shot->SetActive(true);
             return shot;
         }},
        {"collider switched on at the muzzle",
         [&](const Vector3& muzzle, Mover mover) {
             GameObject* shot = Shot(muzzle, mover);
             shot->GetComponent<Engine::Collider>()->SetEnabled(false);
             Steps(1);
             shot->GetComponent<Engine::Collider>()->SetEnabled(true);
             return shot;
         }},
    };
    for (const Join& join : joins) {
        for (Mover mover : {Mover::MovePosition, Mover::Velocity}) {
            for (bool trigger : {false, true}) {
                SCOPED_TRACE(testing::Message() << join.name << ", " << MoverName(mover) << ", "
                                                << (trigger ? "trigger" : "solid wall"));
                GameObject* wall = Wall(trigger);
                GameObject* shot = join.fire({WallX - 0.3f, 0, 0}, mover);
                TakeLog();
                Fly(shot, mover);
                EXPECT_EQ(Sorted(TakeLog()), Met(trigger));
                if (!trigger) {
                    EXPECT_LT(shot->transform()->position().x, WallX - 0.025f - 0.1f + 1e-3f);
                }
                Engine::DestroyImmediate(wall);
                Engine::DestroyImmediate(shot);
                TakeLog();
            }
        }
    }
}

// A transform write puts a body somewhere: it is not swept, so nothing on the way is met, while the
// flight that follows is swept from where the body was put.
TEST_F(Shots, ATransformWriteTeleportsAContinuousBody) {
    struct Case {
        const char* name;
        float from, to, flight;  // x before the write, x written, flight after it (0: none)
        bool meets;
    };
    const std::vector<Case> cases = {
        {"past the wall", WallX - 1, WallX + 2, 0, false},
        {"back to the muzzle behind the wall (a re-used shot)", WallX + 3, WallX - 2, -0.5f, false},
        {"in front of the wall, then into it", WallX - 3, WallX - 0.3f, 0.8f, true},
    };
    for (const auto& c : cases) {
        for (Mover mover : {Mover::MovePosition, Mover::Velocity}) {
            for (bool trigger : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << MoverName(mover) << ", "
                                                << (trigger ? "trigger" : "solid wall"));
                GameObject* wall = Wall(trigger);
                GameObject* shot = Shot({c.from, 0, 0}, mover);
                Steps(2);
                TakeLog();
                shot->transform()->SetPosition({c.to, 0, 0});
                auto* body = shot->GetComponent<Rigidbody>();
                if (c.flight != 0 && mover == Mover::MovePosition)
                    body->MovePosition({c.to + c.flight, 0, 0});
                if (c.flight != 0 && mover == Mover::Velocity) body->SetVelocity({c.flight / 0.02f, 0, 0});
                Steps(1);
                EXPECT_EQ(Sorted(TakeLog()), c.meets ? Met(trigger) : Log{});
                if (!c.meets) {
                    EXPECT_NEAR(shot->transform()->position().x, c.to + c.flight, 1e-4f);
                }
                Engine::DestroyImmediate(wall);
                Engine::DestroyImmediate(shot);
                TakeLog();
            }
        }
    }
}

}  // namespace
