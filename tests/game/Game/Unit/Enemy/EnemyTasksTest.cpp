/*
 * Runs single behavior tasks on real enemies and checks how each one steers the navigation agent,
 * what status it reports and when it ends. A test places an enemy, gives it a tree with one task
 * written as JSON, steps frames and then reads the agent and the tree. Most of these tasks end by
 * time, so frame lengths are chosen to fall just before or just after the limit. Where the test
 * isn't about finding a target, SetTarget is called by hand instead of waiting for the enemy's own
 * search. The last test uses the shipped tree and the manager's pool.
 */
#include <gtest/gtest.h>

#include "Application/Data/Unit/Enemy/RangedEnemyData.h"
#include "Application/Utils/VisualsRotator.h"
#include "Game/Unit/Enemy/EnemyMovementFollowTarget.h"
#include "Game/Unit/Enemy/EnemyMovementToRandomPosition.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerCrocodile.h"
#include "engine/core/Log.h"
#include "game/Game/Unit/VillainFixture.h"

namespace {

using namespace Game::Unit::Enemy;
using Engine::TaskStatus;

class EnemyTasksTest : public AqTest::VillainTest {
protected:
    /// Gives `enemy` a tree of the one task `taskJson` that does not restart when it ends.
    static float Flat(Engine::Vector3 a, Engine::Vector3 b) {
        // Heights are dropped from the two copies, so only the distance along the ground counts.
        a.y = b.y = 0;
        return Engine::Math::Distance(a, b);
    }
    // Builds the JSON of a charge. A negative multiplier makes it a retreat.
    static std::string Charge(float multiplier, float duration) {
        return R"({"$type": "EnemyMovementFollowTargetForATimeWithSpeedMultiplier", "_speedMultiplayer": )" +
               std::to_string(multiplier) + R"(, "_stepTimeDuration": )" + std::to_string(duration) + "}";
    }
};

TEST_F(EnemyTasksTest, FollowFailsWithoutATargetStandsOffWithinReachAndRefreshesOnlyPastItsCooldown) {
    Enemy* slime = SpawnEnemy("Slime", {0, 0, 4});  // appeared; its first search is still to come
    auto* bt =
        RunTree(slime, R"({"$type": "EnemyMovementFollowTarget", "_refreshTargetLocationCooldown": 0.5})");
    // The first ticks fail for want of a target. Without a restart the tree would stay ended and
    // never reach the running state checked below.
    bt->SetRestartWhenComplete(true);
    Frames(2);
    EXPECT_EQ(bt->status(), TaskStatus::Failure) << "no target before the enemy's first search";
    Seconds(0.5);
    ASSERT_NE(slime->TargetTransform(), nullptr);
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Running);
    EXPECT_FALSE(slime->agent()->hasPath()) << "the first destination waits for the cooldown";
    int waited = 0;
    // Limited to 60 frames, so that a destination that never comes fails the assertion below
    // instead of looping for ever.
    while (!slime->agent()->hasPath() && waited < 60) {
        Frames(1);
        ++waited;
    }
    ASSERT_TRUE(slime->agent()->hasPath());
    EXPECT_LT(Flat(slime->agent()->destination(), hero->transform()->position()), 0.3f);
    EXPECT_FLOAT_EQ(slime->agent()->speed(), slime->MaxSpeed());
    const Engine::Vector3 first = slime->agent()->destination();
    // The loop above stopped on the frame that set the destination, so the cooldown has just
    // begun. After 0.45 s the old destination must still stand, and by 0.55 s the new one must be
    // in place.
    hero->transform()->SetPosition({3, 0, -6});
    Seconds(0.45);
    EXPECT_LT(Flat(slime->agent()->destination(), first), 0.01f) << "not refreshed before the cooldown";
    Seconds(0.1);
    EXPECT_LT(Flat(slime->agent()->destination(), {3, 0, -6}), 0.3f);

    // Puts the slime 0.3 from the hero, inside the 0.45 at which it stops.
    slime->UpdatePositionInNavmesh(hero->transform()->position() + Engine::Vector3(0.3f, 0, 0));
    Frames(2);
    EXPECT_FALSE(slime->agent()->enabled()) << "within 0.45 of its hero the enemy stands";
    EXPECT_EQ(bt->status(), TaskStatus::Running) << "and the task never succeeds";
}

// The charge and the retreat: speed, destination, rotator and the end by time.
TEST_F(EnemyTasksTest, ChargeTable) {
    struct Case {
        float multiplier;
        bool towardHero;
        bool rotatorOffMeanwhile;
    };
    // The sign chooses the direction and the size chooses the speed. The rotator is switched off
    // at 1 and also at 0.95, but stays on at 0.5 and during the retreat.
    for (Case c :
         {Case{1, true, true}, Case{0.95f, true, true}, Case{0.5f, true, false}, Case{-1, false, false}}) {
        SCOPED_TRACE(c.multiplier);
        TearDown();
        SetUp();
        Enemy* bat = SpawnEnemy("Bat", {0, 0, 6});
        bat->SetTarget();
        auto* rotator = bat->GetComponent<Application::Utils::VisualsRotator>();
        auto* bt = RunTree(bat, Charge(c.multiplier, 0.5f));
        // Read before any frame runs, because the retreat's goal is measured from where the task
        // begins.
        const Engine::Vector3 start = bat->transform()->position();
        Frames(2);
        EXPECT_EQ(bt->status(), TaskStatus::Running);
        EXPECT_NEAR(bat->agent()->speed(), bat->MaxSpeed() * std::abs(c.multiplier), 1e-4);
        const Engine::Vector3 goal =
            c.towardHero ? hero->transform()->position() : start + Engine::Vector3(0, 0, 2);
        EXPECT_LT(Flat(bat->agent()->destination(), goal), 0.3f);
        EXPECT_EQ(!rotator->IsEnabled(), c.rotatorOffMeanwhile);
        // Together with the two frames above this passes the 0.5 s step, wherever the bat has got
        // to by then.
        Seconds(0.5);
        EXPECT_EQ(bt->status(), TaskStatus::Success) << "the step ends by its time";
        EXPECT_FLOAT_EQ(bat->agent()->speed(), 0.0f);
        EXPECT_TRUE(rotator->IsEnabled());
    }
}

TEST_F(EnemyTasksTest, AFastChargeLeftEarlyTurnsTheRotatorBackOn) {
    Enemy* bat = SpawnEnemy("Bat", {0, 0, 6});
    bat->SetTarget();
    auto* rotator = bat->GetComponent<Application::Utils::VisualsRotator>();
    auto* bt = RunTree(bat, Charge(1.5f, 5));
    // Three frames are far from the 5 s the charge would last, so the rotator can't have been
    // turned back on by the normal end.
    Frames(3);
    ASSERT_FALSE(rotator->IsEnabled());
    bt->SetEnabled(false);  // a pause, or a tree that moves on
    EXPECT_TRUE(rotator->IsEnabled());
}

TEST_F(EnemyTasksTest, AChargeThatStartsWithItsAgentOffPutsItBackOnAndStillEndsByTime) {
    Enemy* bat = SpawnEnemy("Bat", {0, 0, 6});
    bat->SetTarget();
    bat->agent()->SetEnabled(false);  // left off by a stay or a stand-off
    auto* bt = RunTree(bat, Charge(0.8f, 0.5f));
    Frames(2);
    EXPECT_TRUE(bat->agent()->isOnNavMesh());
    EXPECT_LT(Flat(bat->agent()->destination(), hero->transform()->position()), 0.3f);

    // Here turning the agent on can't help, so the time limit is the only thing that can end the
    // task.
    bat->transform()->SetPosition({60, 0, 60});  // off every mesh: it can never get on
    bat->agent()->SetEnabled(false);
    bt = RunTree(bat, Charge(0.8f, 0.5f));
    Frames(2);
    EXPECT_EQ(bt->status(), TaskStatus::Running);
    Seconds(0.5);
    EXPECT_EQ(bt->status(), TaskStatus::Success) << "not Running for ever";
}

TEST_F(EnemyTasksTest, StayForATimeHoldsTheAgentOffForMoreThanItsDuration) {
    Enemy* slime = SpawnEnemy("Slime", {0, 0, 4});
    auto* bt = RunTree(slime, R"({"$type": "EnemyMovementStayForATime", "_stepTimeDuration": 1})");
    // Four ticks add up to exactly 1 s and the task is still running: it ends only when the time
    // is greater than the duration, on the fifth tick.
    for (int i = 0; i < 4; ++i) {
        rt().Step(0.25);
        EXPECT_EQ(bt->status(), TaskStatus::Running) << i;
        EXPECT_FALSE(slime->agent()->enabled());
    }
    rt().Step(0.25);
    EXPECT_EQ(bt->status(), TaskStatus::Success);
    // The agent is handed back switched on but with a speed of 0, so the enemy doesn't move until
    // another task gives it one.
    EXPECT_TRUE(slime->agent()->enabled());
    EXPECT_FLOAT_EQ(slime->agent()->speed(), 0.0f);
}

TEST_F(EnemyTasksTest, StayAndShootFiresExactlyOneVolleyAfterTheCooldownAndWithoutAShooterSucceedsAtOnce) {
    Enemy* croc = SpawnEnemy("Crocodile", hero->transform()->position() + Engine::Vector3(0, 0, 4));
    croc->SetTarget();
    auto* shots = Game::Unit::Projectile::EnemyProjectileManagerCrocodile::Instance();
    auto* bt = RunTree(croc, R"({"$type": "Enemy.StayAndShoot"})");
    const float cooldown =
        Engine::AssetCast<Application::Data::Unit::Enemy::RangedEnemyData>(Data("Crocodile"))
            ->AttackCoolDown();
    // Projectiles launched, counted frame by frame (they go back to their pool when they land).
    size_t launched = 0, flying = shots->ActiveProjectiles().size();
    // Adds up only the rises in the number of flying projectiles, so one that lands doesn't reduce
    // the count of launches.
    auto step = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            Frames(1);
            size_t now = shots->ActiveProjectiles().size();
            if (now > flying) launched += now - flying;
            flying = now;
        }
    };
    // Stops 0.1 s before the cooldown ends; the next call runs to 0.1 s after it, which pins the
    // volley to that gap.
    step(cooldown - 0.1);
    EXPECT_EQ(bt->status(), TaskStatus::Running);
    EXPECT_FALSE(croc->agent()->enabled()) << "it stands while it waits";
    EXPECT_EQ(launched, 0u);
    step(0.2);
    EXPECT_EQ(bt->status(), TaskStatus::Success);
    EXPECT_EQ(launched, 3u) << "one three-way volley";
    // Long enough for a second cooldown to run out, so a task that kept shooting would be caught.
    step(cooldown + 0.5);
    EXPECT_EQ(launched, 3u) << "and no second one";

    Enemy* slime = SpawnEnemy("Slime", {0, 0, 4});
    bt = RunTree(slime, R"({"$type": "Enemy.StayAndShoot"})");
    Frames(1);
    // The slime has no shooter, so the task ends on its first tick and waits for no cooldown.
    EXPECT_EQ(bt->status(), TaskStatus::Success);
}

TEST_F(EnemyTasksTest, AWanderStepEndsByTimeCountingEachFrameOnce) {
    Enemy* slime = SpawnEnemy("Slime", {0, 0, 4});
    auto* bt = RunTree(slime, R"({"$type": "EnemyMovementToRandomPosition", "_stepTimeDuration": 1})");
    int ticks = 0;
    while (bt->status() != TaskStatus::Success && ticks < 20) {
        rt().Step(0.25);
        ++ticks;
    }
    // If a frame were added twice, the time would pass 1 s on the third tick already, at 1.5 s.
    EXPECT_EQ(ticks, 5) << "more than 1 s: the fifth quarter-second tick";
    // The point must be one that can be reached at full speed within the step's 1 s.
    auto* task = bt->FindTask<EnemyMovementToRandomPosition>();
    EXPECT_LE(Flat(task->PositionToMoveTo(), {0, 0, 4}), slime->MaxSpeed() * 1 + 0.01f)
        << "within a step's reach";
}

TEST_F(EnemyTasksTest, AWanderWithNoPointRetriesEveryTickAndAPointFoundOffTheMeshIsKeptAndLoggedOnce) {
    Enemy* slime = SpawnEnemy("Slime", {0, 0, 4});
    slime->transform()->SetPosition({90, 0, 90});  // no floor below any point within reach
    Engine::Log::Capture log;
    auto* bt = RunTree(slime, R"({"$type": "EnemyMovementToRandomPosition", "_stepTimeDuration": 0.5})");
    Seconds(1);
    EXPECT_EQ(bt->status(), TaskStatus::Running) << "no point yet";
    // One second is about 60 ticks, so 50 messages leave some room while still ruling out a retry
    // only now and then.
    EXPECT_GE(log.Count(Engine::Log::Level::Info, "Not in the navmesh"), 50u) << "a new try on every tick";
    slime->UpdatePositionInNavmesh({0, 0, 4});
    // The time kept running while no point was found, so the first tick that finds one also ends
    // the step.
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Success) << "found, and its time is long over";

    log.Clear();
    slime->health()->Damage(1e6f, {0, 0, 0}, false, true, -1, 0, false);  // dead: its agent stays off
    // The tree is enabled again so that the task is ticked although its enemy is dead.
    slime->behaviorTree()->SetEnabled(true);
    bt = RunTree(slime, R"({"$type": "EnemyMovementToRandomPosition", "_stepTimeDuration": 0.5})");
    Seconds(0.3);
    // One message over many ticks shows that the point was kept. A new try on every tick would log
    // each time, as in the first half.
    EXPECT_EQ(log.Count(Engine::Log::Level::Info, "Not in the navmesh"), 1u);
    EXPECT_GT(Engine::Math::SqrMagnitude(bt->FindTask<EnemyMovementToRandomPosition>()->PositionToMoveTo()),
              0.0f);
    Seconds(0.3);
    EXPECT_EQ(bt->status(), TaskStatus::Success) << "it waits out its time";
}

// From the floor's corner with a long reach, many draws land far off the floor, where the point search
// finds nothing: such a draw is a miss, never a walk to the world's origin (which lies on the floor).
TEST_F(EnemyTasksTest, AWanderNeverTargetsTheOrigin) {
    const Engine::Vector3 corner{18.5f, 0, 18.5f};
    Enemy* slime = SpawnEnemy("Slime", corner);
    // The farthest a step of 16 s can lead, used below as the limit for every point drawn.
    const float reach = slime->MaxSpeed() * 16;
    Engine::Log::Capture log;
    int walks = 0;
    for (int step = 0; step < 40; ++step) {
        // Each step starts at the corner without a path, so a path seen below can only come from
        // this step's own draw.
        slime->UpdatePositionInNavmesh(corner);
        slime->agent()->ResetPath();
        auto* bt = RunTree(slime, R"({"$type": "EnemyMovementToRandomPosition", "_stepTimeDuration": 16})");
        auto* task = bt->FindTask<EnemyMovementToRandomPosition>();
        for (int frame = 0; frame < 3; ++frame) {
            Frames(1);
            if (!slime->agent()->hasPath()) continue;  // no point found yet
            EXPECT_GT(Flat(slime->agent()->destination(), {0, 0, 0}), 0.05f) << "step " << step;
            EXPECT_LE(Flat(task->PositionToMoveTo(), corner), reach + 0.5f) << "step " << step;
        }
        walks += slime->agent()->hasPath() ? 1 : 0;
    }
    // Both counts guard the test itself: without a miss and without a walk, the checks in the loop
    // would have proved nothing.
    EXPECT_GT(log.Count(Engine::Log::Level::Info, "Not in the navmesh"), 0u)
        << "some draws fell off the floor";
    EXPECT_GT(walks, 0) << "and others were walked to";
}

// With the shipped slime tree: a hunter whose quarry died takes the next living hero, in this life
// and in the next one its pool gives it.
TEST_F(EnemyTasksTest, APooledEnemyWhoseFirstTargetDiedChasesALivingHeroInItsNextLife) {
    InitializeManager();
    // The summon at z = -3 is farther from this hero at z = 8 than from the first one, so the
    // slime's first target is certain.
    Sandbox::StandInHero* second = SpawnHero({0, 0, 8});
    manager->ActivateEnemyPool(1, ShippedSkill("Slime"));
    manager->SetEnemyAmount(1, 2);
    ASSERT_TRUE(manager->SpawnEnemyInSlotAt(1, {0, 0, -3}, false));
    Seconds(3);
    Enemy* slime = manager->SpawnedEnemies(1).front().Get();
    ASSERT_EQ(slime->TargetTransform(), hero->transform()) << "it goes for the nearer hero";
    hero->health()->Damage(1e6f, {0, 0, 0}, false, true, -1, 0, false);
    hero->StopAllRoutines();  // it stays dead
    // The slime dies while it still holds the dead hero as its target; this is the state its next
    // life must not inherit.
    slime->health()->Damage(1e6f, {0, 0, 0}, false, true, -1, 0, false);
    Seconds(2);
    ASSERT_FALSE(slime->gameObject()->activeSelf()) << "back in its pool";
    ASSERT_TRUE(manager->SpawnEnemyInSlotAt(1, {0, 0, -3}, false));
    ASSERT_EQ(manager->SpawnedEnemies(1).back().Get(), slime) << "the same slime, its tasks kept";
    // Measured before the hunt. The slime must end closer than this and also within 2 of the
    // living hero, so merely drifting a little nearer isn't enough.
    const float from = Flat(slime->transform()->position(), second->transform()->position());
    Seconds(8);
    EXPECT_LT(Flat(slime->transform()->position(), second->transform()->position()), std::min(from, 2.0f))
        << "it hunts the living hero";
}

}  // namespace
