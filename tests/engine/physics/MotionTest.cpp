/*
 * Checks how bodies move and what stops them: character bodies, rigid bodies under velocity and
 * gravity, and small fast shots that must not skip thin walls. A character body's Move takes
 * effect at once and is checked without a step, while a Rigidbody's velocity or MovePosition is
 * carried out by the next Steps. Motion supplies the hero and the floor, and Shots builds on it
 * with a wall, a shot and one step of flight. The last test runs the same flights through two
 * sweep methods and compares contacts, end positions and normals. Looping tests destroy their
 * objects after each case, since all cases share one world.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/MeshCollider.h"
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
        // The position is that of the feet: the tests put the hero at y = 0, right on the floor's
        // top.
        GameObject* g = Object("Hero", at, "Hero");
        return g->AddComponent<CharacterBody>(Engine::CharacterBodyDef{});
    }
    // 1 thick and centred at y = -0.5, which puts its top at exactly y = 0.
    void Floor() { Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, false, "Walkable"); }
};

TEST_F(Motion, ACharacterBodyWalksFreelyOverTheFloorItStandsOn) {
    Floor();
    CharacterBody* hero = Hero({0, 0, 0});
    // 50 moves of 0.1 add up to 5. The capsule touches the floor the whole way, and that contact
    // must neither brake it nor lift it.
    for (int i = 0; i < 50; ++i) hero->Move({0.1f, 0, 0});
    EXPECT_NEAR(hero->transform()->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(hero->transform()->position().y, 0.0f, 1e-4f) << "no gravity, no drift";
}

TEST_F(Motion, ACharacterBodySlidesAlongAWallInsteadOfPassingIt) {
    Floor();
    Box("Wall", {2, 1, 0}, {1, 2, 20}, false, "Wall");
    CharacterBody* hero = Hero({0, 0, 0});
    // The moves ask for 4 in x and 4 in z. The wall's near face is at 2 - 0.5 = 1.5, so x has to
    // end at 1.0 for a radius of 0.5, while z still gets its full 4. The wall reaches 10 either
    // way in z, so the hero does not slide off its end.
    for (int i = 0; i < 40; ++i) hero->Move({0.1f, 0, 0.1f});
    Vector3 p = hero->transform()->position();
    EXPECT_LT(p.x, 1.5f - 0.5f + 1e-3f) << "stopped by the wall's face, a radius away";
    // The lower bound shows that the hero did come up to the wall and was not held back earlier.
    EXPECT_GT(p.x, 0.9f);
    EXPECT_NEAR(p.z, 4.0f, 0.05f) << "kept the motion along the wall";
    // A push straight into the wall has no part along it, so it reports a side contact and leaves
    // x where it was.
    EXPECT_TRUE(Engine::HasFlag(hero->Move({1, 0, 0}), Engine::CollisionFlags::Sides));
    EXPECT_LT(hero->transform()->position().x, 1.0f + 1e-3f);
}

TEST_F(Motion, ACharacterBodyCannotBeForcedThroughAThinWall) {
    Box("Wall", {1, 1, 0}, {0.05f, 2, 5}, false, "Wall");
    CharacterBody* hero = Hero({0, 0, 0});
    // One move of 5 would end far behind a wall only 0.05 thick, so comparing just the end
    // position with the wall would miss it.
    hero->Move({5, 0, 0});
    EXPECT_LT(hero->transform()->position().x, 1.0f - 0.5f + 1e-3f);
    // Repeated pushes, 6 units in all, check that small errors do not add up and let the hero
    // creep through.
    for (int i = 0; i < 20; ++i) hero->Move({0.3f, 0, 0});
    EXPECT_LT(hero->transform()->position().x, 1.0f - 0.5f + 1e-3f);
}

TEST_F(Motion, ACharacterBodyIgnoresSolidsOnLayersItDoesNotMeet) {
    // The box spans x from 0.75 to 1.25 at body height, right in the way; only its layer lets the
    // hero pass and cover the full 3 units.
    Box("Shot", {1, 1, 0}, {0.5f, 0.5f, 0.5f}, false, "HeroProjectile");
    CharacterBody* hero = Hero({0, 0, 0});
    hero->Move({3, 0, 0});
    EXPECT_NEAR(hero->transform()->position().x, 3.0f, 1e-4f);
}

TEST_F(Motion, ACharacterBodyPushedIntoASolidIsMovedOutFirst) {
    // The crate's near face is at x = 0.1 while the hero reaches to x = 0.5, so they start 0.4
    // deep in each other.
    Box("Crate", {0.6f, 1, 0}, {1, 2, 1}, false, "Wall");
    CharacterBody* hero = Hero({0, 0, 0});
    // The move has no x part, so a change in x can only come from the push out of the crate, to
    // -0.4 or less.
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
    // The falling case sums the steps: after step n the speed is n * g * 0.02, so 50 steps cover g
    // * 0.0004 * 1275, about -5.003. The continuous formula gives -4.905, which the tolerance of
    // 1e-2 tells apart.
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
        // Set on the kinematic body as well, where it must have no effect.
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
    // Only the x part points into the wall. It has to be gone after the hit, while the 3 along z
    // is kept.
    rb->SetVelocity({40, 0, 3});
    Steps(10);
    Vector3 p = ball->transform()->position();
    // The wall's near face is at 2.95, which leaves 2.75 for the centre of a ball of radius 0.2.
    EXPECT_LT(p.x, 3 - 0.05f - 0.2f + 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-4f);
    Log got = TakeLog();
    std::sort(got.begin(), got.end());
    // The ball goes on sliding along the wall after the impact, and that still counts as one hit
    // for each side.
    EXPECT_EQ(got, (Log{"Ball.Hit(Wall)", "Wall.Hit(Ball)"}));
}

// Projectile-sized bodies at 40 units per second cover 0.8 per 50 Hz step, far more than the thin wall
// (0.05) and trigger in their way.
class Shots : public Motion {
protected:
    static constexpr float Speed = 40.0f;
    // Chosen so that flights of 0.8 from x = 0 end on either side of the wall: at 4.8 the shot
    // reaches to 4.9, at 5.6 it begins at 5.5, and the wall lies between 5.075 and 5.125. No step
    // ends in an overlap, so only a sweep can find the wall.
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
        // The target is absolute, so it is worked out anew from where the shot is now; Speed *
        // 0.02 is the 0.8 of one step.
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
    // The two lines of a first meeting, already in sorted order: enters for a trigger, hits for a
    // solid.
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
    // A trigger does not stop the shot, so it flies on and the exits belong to the expected log. A
    // solid wall ends the flight with one hit for each side.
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
        // True only for a solid wall that should be hit; the discrete case expects an empty log
        // and flies on past it.
        bool stopsAtWall = !c.wallIsTrigger && !c.expected.empty();
        // 15 steps cover 12 units. The wall is crossed in the seventh, from 4.8 to 5.6, which
        // leaves room for a trigger's exit.
        for (int i = 0; i < 15; ++i) {
            Fly(shot, c.mover);
            // Looks at the log without draining it and stops at the first contact, so the position
            // checked below is the one the impact left and the shot is not driven into the wall
            // again.
            if (!log.empty() && stopsAtWall) break;
        }
        EXPECT_EQ(Sorted(TakeLog()), c.expected);
        if (stopsAtWall) {
            // The wall's near face less the shot's radius: 5.1 - 0.025 - 0.1 = 4.975.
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
        // Returns a shot that stands at the muzzle and has had no step since it joined the world,
        // so the next Fly is its first.
        std::function<GameObject*(const Vector3& muzzle, Mover mover)> fire;
    };
    const std::vector<Join> joins = {
        {"made at the muzzle", [&](const Vector3& muzzle, Mover mover) { return Shot(muzzle, mover); }},
        {"back from its pool",
         [&](const Vector3& muzzle, Mover mover) {
             // At z = 30 the first flight is far from the wall, which reaches only 1.5 from the
             // axis.
             GameObject* shot = Shot({0, 0, 30}, mover);  // flew and hit something far away
             Fly(shot, mover);
             // Without this a dynamic shot would come back from the pool still carrying its old
             // speed.
             shot->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
             shot->SetActive(false);
             Steps(1);
             // Moved while inactive, so the place where the earlier flight ended must play no part
             // in the sweep after it returns.
             shot->transform()->SetPosition(muzzle);
             shot->SetActive(true);
             return shot;
         }},
        {"collider switched on at the muzzle",
         [&](const Vector3& muzzle, Mover mover) {
             GameObject* shot = Shot(muzzle, mover);
             // Here the object stays active and only the collider misses a step, so it is the
             // collider alone that joins anew.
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
                // The muzzle is at 4.8 and the flight ends at 5.6. The shot overlaps the wall at
                // neither end, so a first step without a sweep would log nothing.
                GameObject* shot = join.fire({WallX - 0.3f, 0, 0}, mover);
                // Drops whatever fire logged on the way, so the comparison covers the one step of
                // flight.
                TakeLog();
                Fly(shot, mover);
                // For a trigger only the enters are due: the shot is already past it, but the exit
                // has to wait for a later step.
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
    // The first write jumps from 4.1 to 7.1 and the second from 8.1 back to 3.1; both would cross
    // the wall at 5.1 if they were swept. The third lands at 4.8 and then flies to 5.6, so there
    // it is the flight that meets the wall.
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
                // Lets the world take in the shot at its old place first, so that there is a
                // previous position the write could wrongly be swept from.
                Steps(2);
                TakeLog();
                shot->transform()->SetPosition({c.to, 0, 0});
                auto* body = shot->GetComponent<Rigidbody>();
                // A case with no flight sets neither a target nor a velocity, so the step sees
                // nothing but the transform write.
                if (c.flight != 0 && mover == Mover::MovePosition)
                    body->MovePosition({c.to + c.flight, 0, 0});
                // The velocity that covers the flight in one step of 0.02 s: 0.8 gives 40 and -0.5
                // gives -25.
                if (c.flight != 0 && mover == Mover::Velocity) body->SetVelocity({c.flight / 0.02f, 0, 0});
                Steps(1);
                EXPECT_EQ(Sorted(TakeLog()), c.meets ? Met(trigger) : Log{});
                if (!c.meets) {
                    // With nothing met, the body must end exactly where the write and the flight
                    // add up to.
                    EXPECT_NEAR(shot->transform()->position().x, c.to + c.flight, 1e-4f);
                }
                Engine::DestroyImmediate(wall);
                Engine::DestroyImmediate(shot);
                TakeLog();
            }
        }
    }
}

// A shot's sweep meets what stands in its path when the step runs, also what was put there in the
// same frame, before or after the shot's move.
TEST_F(Shots, WhatIsPutInAShotsPathBeforeTheStepIsMet) {
    for (bool wallFirst : {true, false}) {
        for (bool trigger : {false, true}) {
            SCOPED_TRACE(testing::Message() << (wallFirst ? "wall put first" : "shot moved first") << ", "
                                            << (trigger ? "trigger" : "solid wall"));
            // Starts out of reach at x = 40, so the wall is in the path only through the write
            // made in the same frame as the move.
            GameObject* wall = Wall(trigger, 40);
            GameObject* shot = Shot({0, 0, 0}, Mover::MovePosition);
            Steps(2);
            TakeLog();
            auto* body = shot->GetComponent<Rigidbody>();
            // At 0.4 the wall lies midway along the flight from 0 to 0.8, and the shot of radius
            // 0.1 overlaps it at neither end. Both orders must give the same result, because the
            // path is examined when the step runs and not when MovePosition is called.
            if (wallFirst) wall->transform()->SetPosition({0.4f, 0, 0});
            body->MovePosition({0.8f, 0, 0});
            if (!wallFirst) wall->transform()->SetPosition({0.4f, 0, 0});
            Steps(1);
            EXPECT_EQ(Sorted(TakeLog()), Met(trigger));
            Engine::DestroyImmediate(wall);
            Engine::DestroyImmediate(shot);
            TakeLog();
        }
    }
}

// Spheres meet boxes, spheres, capsules and meshes in closed form. Bullet's iterative convex cast, the
// path before it, must agree with it where it matters: a thin wall at speed, grazing touches and
// near misses, a turned box, a sphere that starts inside a shape or just touching it. Solids: the same
// contacts, the same normal and the same stop, but for the iterative cast's own error (it stops up to
// its 1e-3 tolerance early on a grazing approach, and a thin box's 5e-3 rounding deep); triggers: the
// same contacts.
TEST_F(Shots, ClosedFormSweepsMeetWhatBulletsCastMeets) {
    using Make = std::function<GameObject*(bool trigger)>;
    auto box = [this](const Vector3& size, float yaw = 0) {
        // Size and yaw are captured by value, because the returned function runs long after this
        // call has ended.
        return Make([this, size, yaw](bool trigger) {
            GameObject* g = Box("Wall", {0, 0, 0}, size, trigger, "Wall");
            g->transform()->SetRotation(Engine::Math::Euler(0, yaw, 0));
            return g;
        });
    };
    auto ball = [this](float radius) {
        return Make([this, radius](bool trigger) {
            return Ball("Wall", {0, 0, 0}, radius, trigger, "Wall");
        });
    };
    auto capsule = [this](float radius, float height) {
        return Make([this, radius, height](bool trigger) {
            GameObject* g = Object("Wall", {0, 0, 0}, "Wall");
            g->AddComponent<Engine::CapsuleCollider>(
                Engine::CapsuleColliderDef{.radius = radius, .height = height, .isTrigger = trigger});
            return g;
        });
    };
    // A unit cube made of triangles, as level geometry is.
    auto cube = [this](float yaw = 0) {
        return Make([this, yaw](bool trigger) {
            GameObject* g = Object("Wall", {0, 0, 0}, "Wall");
            g->transform()->SetRotation(Engine::Math::Euler(0, yaw, 0));
            std::vector<Vector3> corners;
            // The bits of i pick the sides in x, y and z, so the mesh fills the same space as a
            // box of size 1 and the same grazing distances hold for it.
            for (int i = 0; i < 8; ++i)
                corners.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
            auto* mesh = g->AddComponent<Engine::MeshCollider>();
            mesh->SetMesh(corners, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                    2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
            mesh->SetIsTrigger(trigger);
            return g;
        });
    };
    struct Case {
        const char* name;
        Make target;
        Vector3 from, motion;  // of the shot's centre (radius 0.1) in one step
        bool met;
    };
    // 6 units in one step of 0.02 s are 300 units a second. From x = -3 the shot ends at x = 3,
    // clear of the target at both ends.
    const Vector3 across(6, 0, 0);
    // Grazing cases sit 0.01 either side of touching: half the box plus the shot's radius is 0.5 +
    // 0.1 = 0.6, so 0.59 meets and 0.61 does not. At the corner the offsets of 0.06 in y and z
    // make 0.085, still under 0.1. The capsule's top at 1.0 gives a limit of 1.1. A shot starting
    // at -0.55 is already 0.05 deep, and then the direction decides: moving in meets, moving out
    // does not.
    const std::vector<Case> cases = {
        {"a thin wall at 300 units a second", box({0.02f, 3, 3}), {-3, 0, 0}, across, true},
        {"grazing a box's edge", box({1, 1, 1}), {-3, 0.59f, 0}, across, true},
        {"just clear of a box's edge", box({1, 1, 1}), {-3, 0.61f, 0}, across, false},
        {"grazing a box's corner", box({1, 1, 1}), {-3, 0.56f, 0.56f}, across, true},
        {"a turned box's edge head-on", box({1, 1, 1}, 45), {-3, 0, 0.05f}, across, true},
        {"along a box's face, just clear", box({1, 1, 1}), {-3, 0, 0.61f}, across, false},
        {"grazing a sphere", ball(0.5f), {-3, 0.59f, 0}, across, true},
        {"just clear of a sphere", ball(0.5f), {-3, 0.61f, 0}, across, false},
        {"over a capsule's cap", capsule(0.3f, 2), {-3, 1.05f, 0}, across, true},
        {"just clear of a capsule's cap", capsule(0.3f, 2), {-3, 1.11f, 0}, across, false},
        {"a capsule's side, slanting in", capsule(0.3f, 2), {-3, 0.2f, -0.6f}, {6, 0, 1}, true},
        {"starting inside a box, moving in", box({1, 1, 1}), {-0.55f, 0, 0}, {0.5f, 0, 0}, true},
        {"starting inside a box, moving out", box({1, 1, 1}), {-0.55f, 0, 0}, {-0.5f, 0, 0}, false},
        {"starting deep inside a box", box({1, 1, 1}), {-0.3f, 0.1f, 0}, {0.5f, 0, 0}, true},
        {"starting just touching a sphere, moving in", ball(0.5f), {-0.6005f, 0, 0}, {0.5f, 0, 0}, true},
        {"starting inside a capsule, moving out", capsule(0.3f, 2), {0.35f, 0, 0}, {0.5f, 0, 0}, false},
        {"a mesh at 300 units a second", cube(), {-3, 0.2f, 0.1f}, across, true},
        {"grazing a mesh's edge", cube(), {-3, 0.59f, 0.2f}, across, true},
        {"just clear of a mesh's edge", cube(), {-3, 0.61f, 0.2f}, across, false},
        {"a turned mesh's corner", cube(30), {-3, 0.3f, 0.1f}, across, true},
        {"starting against a mesh, moving in", cube(), {-0.55f, 0, 0}, {0.5f, 0, 0}, true},
        {"starting against a mesh, moving away", cube(), {-0.55f, 0, 0}, {-0.5f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        for (bool trigger : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (trigger ? ", trigger" : ", solid"));
            struct Outcome {
                // What one run leaves behind, copied out before its objects are destroyed.
                Log log;
                Vector3 end{0.0f}, normal{0.0f};
            };
            Outcome outcome[2];  // Bullet's cast, the closed form
            // Each method gets a freshly built target and shot, so both start from the same state.
            // The switch belongs to Physics and not to a body, and the closed form runs second, so
            // that is the setting left in place.
            for (int closedForm = 0; closedForm < 2; ++closedForm) {
                Engine::Physics::SetClosedFormSweeps(closedForm == 1);
                GameObject* wall = c.target(trigger);
                // Parked 30 above the target for one step, so the body is already in the world and
                // has met nothing when the flight starts.
                GameObject* shot = Shot({0, 30, 0}, Mover::MovePosition);
                Steps(1);
                TakeLog();
                // Put at the start and flown from there in the same step: only the flight is swept.
                shot->transform()->SetPosition(c.from);
                // The target is an absolute position, so it is the start plus the motion and not
                // the motion alone.
                shot->GetComponent<Rigidbody>()->MovePosition(c.from + c.motion);
                Steps(1);
                const auto& collisions = shot->GetComponent<AqTest::ContactProbe>()->collisions;
                // Taken before the cleanup, whose exits would otherwise end up in the log. A run
                // without a collision, as with a trigger, keeps a zero normal.
                outcome[closedForm] = {
                    Sorted(TakeLog()), shot->transform()->position(),
                    collisions.empty() ? Vector3(0.0f) : collisions.back().GetContact(0).normal};
                Engine::DestroyImmediate(wall);
                Engine::DestroyImmediate(shot);
                TakeLog();
            }
            const Outcome &bullet = outcome[0], &closed = outcome[1];
            // Taken from the shot's side of the closed-form log; the comparison of both logs below
            // extends the result to Bullet's cast.
            const bool met = std::count(closed.log.begin(), closed.log.end(),
                                        trigger ? "Shot.Enter(Wall)" : "Shot.Hit(Wall)") > 0;
            EXPECT_EQ(met, c.met);
            EXPECT_EQ(closed.log, bullet.log);
            // 6e-3 leaves room for both errors named above together, 1e-3 from stopping early and
            // 5e-3 from the rounding.
            EXPECT_LT(Engine::Math::Distance(closed.end, bullet.end), 6e-3f)
                << "closed form " << closed.end.x << ", " << closed.end.y << ", " << closed.end.z
                << "; Bullet " << bullet.end.x << ", " << bullet.end.y << ", " << bullet.end.z;
            // Only a solid hit has a normal; two zero vectors would give a dot product of 0 and
            // fail.
            if (met && !trigger) {
                // A dot product of 0.999 allows the two unit normals to differ by about 2.6
                // degrees.
                EXPECT_GT(glm::dot(closed.normal, bullet.normal), 0.999f)
                    << "closed form " << closed.normal.x << ", " << closed.normal.y << ", " << closed.normal.z
                    << "; Bullet " << bullet.normal.x << ", " << bullet.normal.y << ", " << bullet.normal.z;
            }
        }
    }
}

}  // namespace
