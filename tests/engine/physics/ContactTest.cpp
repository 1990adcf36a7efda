/*
 * Checks which contact callbacks the physics world sends, to whom and in which step: enter, stay
 * and exit for triggers, hits for solids. A test builds a scene from the fixture's Box, Ball and
 * Object helpers, advances it with Steps, and drains what was logged with TakeLog. A line reads
 * listener, event, other object, so "B.Enter(T)" is what B heard about T. Logs are compared sorted
 * where the order within a step does not matter. Tests that loop over cases share one world, so
 * what a case made is destroyed before the next one starts.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

using Engine::GameObject;
using Engine::Physics;
using Engine::Vector3;
using Log = std::vector<std::string>;

namespace {

class Contacts : public AqTest::PhysicsTest {};

// A parking place well clear of the shapes these tests put near the origin and at x = 10.
Vector3 Far() {
    return {50, 0, 0};
}

// Takes a copy, so a drained log can be passed straight in; sorting makes a comparison independent
// of which side was called first.
Log Sorted(Log log) {
    std::sort(log.begin(), log.end());
    return log;
}

// Each case places a trigger T and a second collider B apart, steps once, then acts and checks the
// callbacks of the steps that follow.
struct ContactCase {
    const char* name;
    bool otherIsTrigger;
    std::function<void(GameObject* t, GameObject* b)> act;
    // One log for each step after act, with its lines in alphabetical order, because the received
    // log is sorted before it is compared.
    std::vector<Log> expectedPerStep;
};

// T is 2 wide and so spans x from -1 to 1; B with radius 0.5 put at x = 0.5 spans 0 to 1 and
// overlaps it. No Rigidbody is involved: a transform write alone has to bring the pair together
// and part it again.
TEST_F(Contacts, TriggerPairsEnterStayAndExitWhateverBringsThemTogether) {
    const std::vector<ContactCase> cases = {
        {"solid moved in and out by its transform",
         false,
         [](GameObject*, GameObject* b) {
             b->transform()->SetPosition({0.5f, 0, 0});
         },
         {{"B.Enter(T)", "T.Enter(B)"}, {"B.Stay(T)", "T.Stay(B)"}}},
        {"two triggers",
         true,
         [](GameObject*, GameObject* b) {
             b->transform()->SetPosition({0.5f, 0, 0});
         },
         {{"B.Enter(T)", "T.Enter(B)"}, {"B.Stay(T)", "T.Stay(B)"}}},
        {"teleported into the overlap",
         false,
         [](GameObject*, GameObject* b) {
             b->transform()->SetPosition({0.2f, 0, 0.2f});
         },
         {{"B.Enter(T)", "T.Enter(B)"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* t = Box("T", {0, 0, 0}, {2, 2, 2}, true);
        GameObject* b = Ball("B", Far(), 0.5f, c.otherIsTrigger);
        // This step runs with the pair 50 apart and must log nothing, so the enters that follow
        // can only come from act.
        Steps(1);
        EXPECT_TRUE(TakeLog().empty());
        c.act(t, b);
        for (const Log& expected : c.expectedPerStep) {
            Steps(1);
            Log got = TakeLog();
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected);
        }
        // The way out is the same for all cases: one step after the write both sides hear the
        // exit, and no further stay.
        b->transform()->SetPosition(Far());
        Steps(1);
        Log exits = TakeLog();
        std::sort(exits.begin(), exits.end());
        EXPECT_EQ(exits, (Log{"B.Exit(T)", "T.Exit(B)"}));
        Engine::DestroyImmediate(t);
        Engine::DestroyImmediate(b);
        TakeLog();
    }
}

TEST_F(Contacts, StayComesEveryStepAfterTheEnter) {
    Box("T", {0, 0, 0}, {2, 2, 2}, true);
    Ball("B", {0, 0, 0}, 0.5f);
    Steps(1);
    EXPECT_EQ(TakeLog().size(), 2u) << "the two enters";
    Steps(3);
    // Two sides times three steps make six lines; the log was drained after the enters, so those
    // are not counted again.
    EXPECT_EQ(TakeLog().size(), 6u) << "one stay per side and step";
}

// Whichever collider was made first, and whichever of the two was off as the overlap began (it joins
// the world after the other), both hear the enter and then a stay every step.
TEST_F(Contacts, BothSidesHearTheStaysWhicheverJoinedTheWorldLast) {
    struct Case {
        const char* name;
        bool triggerFirst;   // T made before B (else after)
        bool triggerWasOff;  // T off as the overlap began (else B)
    };
    const std::vector<Case> cases = {
        {"the first-made trigger was off", true, true},
        {"the first-made body was off", false, false},
        {"the later-made trigger was off", false, true},
        {"the later-made body was off", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* t = nullptr;
        GameObject* b = nullptr;
        for (int i = 0; i < 2; ++i) {
            // With triggerFirst set, i = 0 makes T and i = 1 makes B; without it the comparison
            // flips and B is made first.
            if ((i == 0) == c.triggerFirst)
                t = Box("T", {0, 0, 0}, {2, 2, 2}, true);
            else
                b = Ball("B", {0, 0, 0}, 0.5f);
        }
        GameObject* off = c.triggerWasOff ? t : b;
        off->SetActive(false);
        // The pair is stepped with one side off. The log is not drained afterwards, so the exact
        // match below also proves that this step was silent.
        Steps(1);
        off->SetActive(true);
        Steps(1);
        EXPECT_EQ(Sorted(TakeLog()), (Log{"B.Enter(T)", "T.Enter(B)"}));
        Steps(3);
        Log got = Sorted(TakeLog());
        EXPECT_EQ(std::count(got.begin(), got.end(), "B.Stay(T)"), 3);
        EXPECT_EQ(std::count(got.begin(), got.end(), "T.Stay(B)"), 3);
        // Three stays per side already make six, so the total rules out a repeated enter or a
        // stray exit among them.
        EXPECT_EQ(got.size(), 6u) << testing::PrintToString(got);
        Engine::DestroyImmediate(t);
        Engine::DestroyImmediate(b);
        TakeLog();
    }
}

// The boxes overlap by 1.5 along x, yet neither is a trigger nor has a Rigidbody, and such a pair
// gets no callback.
TEST_F(Contacts, SolidsWithoutABodyNeverMeet) {
    Box("A", {0, 0, 0}, {2, 2, 2});
    Box("B", {0.5f, 0, 0}, {2, 2, 2});
    Steps(2);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Contacts, EnablingInsideAnOverlapEnters) {
    Box("T", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* b = Ball("B", {0, 0, 0}, 0.5f);
    // Switched off before the first step, so the world has not yet seen the pair overlap when the
    // collider comes on.
    b->GetComponent<Engine::SphereCollider>()->SetEnabled(false);
    Steps(1);
    EXPECT_TRUE(TakeLog().empty());
    b->GetComponent<Engine::SphereCollider>()->SetEnabled(true);
    Steps(1);
    Log got = TakeLog();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Log{"B.Enter(T)", "T.Enter(B)"}));

    // Off and on again with no step between. T hears the exit, while B, inactive at that moment,
    // does not hear its own; the next step then treats the overlap as a new one and both enter.
    b->SetActive(false);
    b->SetActive(true);
    Steps(1);
    got = TakeLog();
    std::sort(got.begin(), got.end());
    // Sorted by text, so T's exit stands last here although it came first.
    EXPECT_EQ(got, (Log{"B.Enter(T)", "T.Enter(B)", "T.Exit(B)"}))
        << "exit at the deactivation, enter when back";
}

TEST_F(Contacts, LeavingTheWorldInsideExitsAtOnce) {
    struct Case {
        const char* name;
        std::function<void(GameObject* b)> leave;
        // What must be in the log right after leave, before another step. B hears its own exit
        // only when just its collider is disabled, since its object is then still active.
        Log immediately;
    };
    const std::vector<Case> cases = {
        {"object deactivated", [](GameObject* b) { b->SetActive(false); }, {"T.Exit(B)"}},
        {"collider disabled",
         [](GameObject* b) { b->GetComponent<Engine::Collider>()->SetEnabled(false); },
         {"B.Exit(T)", "T.Exit(B)"}},
        {"object destroyed now", [](GameObject* b) { Engine::DestroyImmediate(b); }, {"T.Exit(B)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* t = Box("T", {0, 0, 0}, {2, 2, 2}, true);
        GameObject* b = Ball("B", {0, 0, 0}, 0.5f);
        Steps(1);
        TakeLog();
        // Read before leave, because one case destroys b and the pointer may not be followed
        // afterwards; the id still tells whether b is left to clean up.
        Engine::ObjectId bId = b->GetInstanceId();
        c.leave(b);
        Log got = TakeLog();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.immediately);
        Steps(2);
        EXPECT_TRUE(TakeLog().empty()) << "nothing more once it left";
        Engine::DestroyImmediate(t);
        if (Engine::ObjectTable::IsAlive(bId)) Engine::DestroyImmediate(b);
    }
}

TEST_F(Contacts, DestroyInsideExitsAtTheEndOfTheFrame) {
    Box("T", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* b = Ball("B", {0, 0, 0}, 0.5f);
    Steps(1);
    TakeLog();
    // Destroy is deferred: the overlap lasts until the frame ends, and then only T is left to hear
    // the exit.
    Engine::Destroy(b);
    EXPECT_TRUE(TakeLog().empty()) << "still there until the frame ends";
    Frames(1);
    EXPECT_EQ(TakeLog(), (Log{"T.Exit(B)"}));
}

TEST_F(Contacts, CallbacksForAnObjectDeactivatedEarlierInTheStepAreDropped) {
    // P enters E1 and E2 in the same step; its first enter switches P off (a projectile going back to its
    // pool), so its second enter and the enemies' enters about P never arrive.
    GameObject* p = Ball("P", Far(), 0.3f, true);
    // E1 spans x from -1 to 0 and E2 from 0 to 1, so P with radius 0.3 at the origin overlaps both
    // at once.
    GameObject* e1 = Box("E1", {-0.5f, 0, 0}, {1, 1, 1}, true);
    GameObject* e2 = Box("E2", {0.5f, 0, 0}, {1, 1, 1}, true);
    int enters = 0;
    // Switches P off from inside its own callback, while the step still has other callbacks to
    // deliver about it.
    p->GetComponent<AqTest::ContactProbe>()->onEnter = [&](AqTest::ContactProbe& self, Engine::Collider*) {
        ++enters;
        self.gameObject()->SetActive(false);
    };
    Steps(1);
    p->transform()->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(enters, 1);
    Log got = TakeLog();
    // The size is asserted before got[0] is read. The first step's log was not drained either, so
    // this one line is all that both steps produced.
    ASSERT_EQ(got.size(), 1u) << testing::PrintToString(got);
    // Which of the two enemies P meets first is left open.
    EXPECT_TRUE(got[0] == "P.Enter(E1)" || got[0] == "P.Enter(E2)") << got[0];
    Steps(1);
    EXPECT_TRUE(TakeLog().empty());
    (void)e1, (void)e2;
}

TEST_F(Contacts, ExitsComeBeforeEntersSoAFlagFollowsTheZoneItIsIn) {
    // A body moving from one zone into the next in one step hears the old zone's exit first.
    Box("Z1", {0, 0, 0}, {2, 2, 2}, true);
    Box("Z2", {3, 0, 0}, {2, 2, 2}, true);
    GameObject* b = Ball("B", {0, 0, 0}, 0.4f);
    Steps(1);
    TakeLog();
    // Z1 ends at x = 1 and Z2 begins at x = 2, so at x = 3 the ball of radius 0.4 is in Z2 alone.
    // The exit and the enter therefore fall into the same step.
    b->transform()->SetPosition({3, 0, 0});
    Steps(1);
    // Left unsorted because the order is what is tested: two exits, one per side, then two enters.
    Log got = TakeLog();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NE(got[0].find("Exit"), std::string::npos);
    EXPECT_NE(got[1].find("Exit"), std::string::npos);
    EXPECT_NE(got[2].find("Enter"), std::string::npos);
    EXPECT_NE(got[3].find("Enter"), std::string::npos);
}

TEST_F(Contacts, LayerMatrixDecidesWhichPairsMeet) {
    // HeroProjectile meets Enemy but not Hero (content/settings/physics.json).
    Box("T", {0, 0, 0}, {2, 2, 2}, true, "Hero");
    Ball("P", {0, 0, 0}, 0.3f, true, "HeroProjectile");
    Box("E", {0, 0, 0}, {2, 2, 2}, true, "Enemy");
    // All three overlap at the origin, so the layers alone decide. T with E and P with E meet; T
    // with P does not.
    Steps(1);
    Log got = TakeLog();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Log{"E.Enter(P)", "E.Enter(T)", "P.Enter(E)", "T.Enter(E)"}));

    // A layer change takes effect at the next step; so does a change of the matrix.
    GameObject* p = Engine::GameObject::Find("P");
    // As an Enemy, P now meets the Hero T and no longer meets E, which shares its layer. The
    // overlap has not changed, yet one pair exits, one enters, and T with E just stays.
    p->SetLayer(Engine::Layers::NameToLayer("Enemy"));
    Steps(1);
    got = TakeLog();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Log{"E.Exit(P)", "E.Stay(T)", "P.Enter(T)", "P.Exit(E)", "T.Enter(P)", "T.Stay(E)"}));
    // Both remaining pairs are Hero with Enemy, so ignoring that combination ends them together.
    Physics::IgnoreLayerCollision(Engine::Layers::NameToLayer("Hero"), Engine::Layers::NameToLayer("Enemy"));
    Steps(1);
    got = TakeLog();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Log{"E.Exit(T)", "P.Exit(T)", "T.Exit(E)", "T.Exit(P)"}));
}

TEST_F(Contacts, ARigidBodyLandingOnTheFloorReportsOneCollisionWithTheContactNormal) {
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Ball("Ball", {0, 2, 0}, 0.5f);
    ball->AddComponent<Engine::Rigidbody>();
    // The ball's underside starts 1.5 above the floor's top at y = 0, a fall of about 0.55 s or 28
    // steps of 0.02 s. The other steps let it rest, which must not add a second hit.
    Steps(60);
    Log got = TakeLog();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Log{"Ball.Hit(Floor)", "Floor.Hit(Ball)"}));
    auto& mine = ball->GetComponent<AqTest::ContactProbe>()->collisions;
    auto& theirs = floor->GetComponent<AqTest::ContactProbe>()->collisions;
    ASSERT_EQ(mine.size(), 1u);
    ASSERT_EQ(theirs.size(), 1u);
    // Each side gets the normal pointing toward itself, so the two are opposite.
    EXPECT_NEAR(mine[0].GetContact(0).normal.y, 1.0f, 1e-3f) << "out of the floor, toward the ball";
    EXPECT_NEAR(theirs[0].GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f) << "resting on the floor";
    // The recorded velocity is that of the approach, still downward, and not the speed left after
    // the landing.
    EXPECT_LT(mine[0].relativeVelocity.y, 0.0f);
}

// A trigger sphere or capsule meets a triangle mesh (level geometry) where it overlaps one of its
// triangles, and a capsule (a unit's body) where it overlaps it, by any margin, and not where it is clear
// of them by any margin; a sphere inside a closed mesh touches no triangle.
TEST_F(Contacts, TriggerSpheresAndCapsulesOverlapMeshesAndCapsulesWhereTheyTouch) {
    GameObject* cube = Object("Mesh", {0, 0, 0});
    // Bit 0 of the index picks the side in x, bit 1 in y and bit 2 in z, so corner 5 is (0.5,
    // -0.5, 0.5). The index list below has two triangles for each of the six faces.
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    cube->AddComponent<Engine::MeshCollider>()->SetMesh(
        corners, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    // A solid standing capsule (radius 0.5, height 2) away from the cube.
    const Vector3 body(10, 0, 0);
    Object("Body", body)->AddComponent<Engine::CapsuleCollider>(Engine::CapsuleColliderDef{.radius = 0.5f});
    struct Case {
        const char* name;
        Vector3 at;
        int direction;  // -1: a sphere of radius 0.3; else a capsule (radius 0.2, height 1) along this axis
        const char* meets;  // nullptr: nothing
    };
    // Positions sit just either side of touching. The sphere at y = 0.79 reaches down to 0.49,
    // below the face at 0.5, and at 0.81 only to 0.51. The lying capsule at (0.64, 0.64) is 0.198
    // from the edge, under its radius of 0.2, and at 0.643 it is 0.202 away. Against the body the
    // radii add up: 0.5 + 0.3 = 0.8 for the sphere and 0.5 + 0.2 = 0.7 for the lying capsule.
    const std::vector<Case> cases = {
        {"a sphere just on the top face", {0.1f, 0.79f, 0}, -1, "Mesh"},
        {"a sphere just above it", {0.1f, 0.81f, 0}, -1, nullptr},
        {"a sphere inside", {0, 0, 0}, -1, nullptr},
        {"a standing capsule's cap just on the top face", {0.1f, 0.99f, 0.1f}, 1, "Mesh"},
        {"a standing capsule just above it", {0.1f, 1.01f, 0.1f}, 1, nullptr},
        {"a lying capsule's side just on an edge", {0.64f, 0.64f, 0.3f}, 2, "Mesh"},
        {"a lying capsule just clear of the edge", {0.643f, 0.643f, 0}, 2, nullptr},
        {"a capsule through a face", {0, 0.3f, 0}, 1, "Mesh"},
        {"a capsule's end cap on a face by a corner", {0.95f, 0.45f, 0.45f}, 0, "Mesh"},
        {"a capsule's end cap clear of the face", {1.05f, 0.45f, 0.45f}, 0, nullptr},
        {"a sphere just on a capsule's side", body + Vector3(0.79f, 0.2f, 0), -1, "Body"},
        {"a sphere just clear of its side", body + Vector3(0.81f, 0.2f, 0), -1, nullptr},
        {"a sphere just on its top cap", body + Vector3(0.3f, 1.05f, 0), -1, "Body"},
        {"a sphere inside it", body, -1, "Body"},
        {"a lying capsule across its side", body + Vector3(0.69f, 0.3f, 0), 2, "Body"},
        {"a lying capsule just clear of it", body + Vector3(0.71f, 0.3f, 0), 2, nullptr},
        {"a standing capsule on its top cap", body + Vector3(0, 1.49f, 0), 1, "Body"},
        {"a standing capsule just above it", body + Vector3(0, 1.51f, 0), 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* probe = Object("Probe", c.at);
        if (c.direction < 0)
            probe->AddComponent<Engine::SphereCollider>(
                Engine::SphereColliderDef{.radius = 0.3f, .isTrigger = true});
        else
            probe->AddComponent<Engine::CapsuleCollider>(Engine::CapsuleColliderDef{
                .radius = 0.2f, .height = 1, .direction = c.direction, .isTrigger = true});
        // A std::string must not be built from a null pointer, so a case that meets nothing gets
        // an empty name, which both then leaves unused.
        const std::string other = c.meets ? c.meets : "";
        // Builds the pair of lines expected for one event, or an empty log when nothing is met, so
        // such a case must show neither an enter nor an exit.
        auto both = [&](const char* what) {
            return c.meets ? Sorted({other + "." + what + "(Probe)",
                                     std::string("Probe.") + what + "(" + other + ")"})
                           : Log{};
        };
        Steps(1);
        EXPECT_EQ(Sorted(TakeLog()), both("Enter"));
        // The mesh and the body stay for all cases; only the probe leaves, and it has to exit
        // exactly where it had entered.
        probe->transform()->SetPosition(Far());
        Steps(1);
        EXPECT_EQ(Sorted(TakeLog()), both("Exit"));
        Engine::DestroyImmediate(probe);
    }
}

}  // namespace
