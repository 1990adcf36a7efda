/*
 * Runs single behaviour-tree tasks on real enemies in the combat arena and checks both the task's
 * status and what it leaves on the enemy: its target, aim line, agent and shots. Targets are set
 * by calling SetTarget by hand before a task that needs one, since the tasks read the enemy's
 * target and do not look for it. Values pass between a task and the test through the tree's named
 * variables. The last tests cover the shared enemy wrapper and the line-of-sight helper without a
 * tree.
 */
#include <gtest/gtest.h>

#include "Game/Unit/AI/AimStayForATime.h"
#include "Game/Unit/AI/EnemyFinderUtils.h"
#include "Game/Unit/AI/SharedEnemy.h"
#include "Game/Unit/Enemy/CrabEnemy.h"
#include "Game/Unit/Projectile/CrabProjectileShooter.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerCrab.h"
#include "game/Game/Unit/CombatFixture.h"

namespace {

using namespace Game::Unit;
using Engine::TaskStatus;

class EnemyTreeTasksTest : public AqTest::CombatTest {
protected:
    // A wall 4 wide, 2 high and 0.5 thick. Placed at y = 1 it reaches from 0 to 2, so it crosses a
    // line at eye height 0.9.
    Engine::GameObject* Wall(Engine::Vector3 at) {
        auto* g = AqTest::Spawn(R"({"name": "Wall", "layer": "Wall", "static": true,
                                   "components": [{"$type": "BoxCollider", "_size": [4, 2, 0.5]}]})");
        g->transform()->SetPosition(at);
        return g;
    }
};

TEST_F(EnemyTreeTasksTest, HeroSearchSucceedsOnceTheEnemyHasATargetAndSharesIt) {
    Sandbox::StandInHero* hero = SpawnHero({0, 0, -4});
    Enemy::Enemy* slime = SpawnEnemy("Slime", {0, 0, 3});
    auto* bt = RunTree(slime, R"({"$type": "HeroSearchConditional", "_target": {"$var": "Target"}})", true);
    Frames(2);
    EXPECT_EQ(bt->status(), TaskStatus::Failure) << "before the enemy's first search";
    // The same tree keeps being run after its failure, so the target set here turns it to success
    // on the next frame.
    slime->SetTarget();
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Success);
    const auto* shared = bt->GetVariableValue<Engine::Ref<Engine::Transform>>("Target");
    ASSERT_NE(shared, nullptr);
    // The shared variable holds the hero's transform itself, so later tasks follow the hero as it
    // moves.
    EXPECT_EQ(shared->Get(), hero->transform());
}

// The crab's aim phase: it stands with its aim line shown, keeps its last line as its shot's
// direction, and each run aims at the target of that moment.
TEST_F(EnemyTreeTasksTest, AimStayForATimeAimsAtTheCurrentTargetOnEveryRun) {
    Sandbox::StandInHero* north = SpawnHero({0, 0, 4});
    auto* crab = dynamic_cast<Enemy::CrabEnemy*>(SpawnEnemy("Crab", {0, 0, 0}));
    ASSERT_NE(crab, nullptr);
    // The crab needs its target before the tree starts, because without a living one the task ends
    // at once.
    crab->SetTarget();
    auto* shooter = crab->GetComponent<Projectile::CrabProjectileShooter>();
    auto* bt = RunTree(crab, R"({"$type": "AimStayForATime", "_stepTimeDuration": 0.5})");
    Frames(3);
    EXPECT_EQ(bt->status(), TaskStatus::Running);
    EXPECT_TRUE(crab->aimVisual()->activeSelf());
    EXPECT_FALSE(crab->agent()->enabled()) << "it stands while it aims";
    EXPECT_GT(Engine::Math::Normalized(shooter->LastTargetDirection()).z, 0.99f) << "north, at the hero";
    // The direction is flat, so the shot neither climbs nor dips.
    EXPECT_NEAR(shooter->LastTargetDirection().y, 0, 1e-6);
    // Together with the three frames above this passes the 0.5 s of the task, which then hides the
    // line and turns the agent back on.
    Seconds(0.5);
    EXPECT_EQ(bt->status(), TaskStatus::Success);
    EXPECT_FALSE(crab->aimVisual()->activeSelf());
    EXPECT_TRUE(crab->agent()->enabled());

    // The northern hero has to die first, or the next search could pick it again.
    north->health()->Damage(1e6f, {0, 0, 0}, false, true, -1, 0, false);
    SpawnHero({4, 0, 0});
    crab->SetTarget();  // the only living hero, east
    bt = RunTree(crab, R"({"$type": "AimStayForATime", "_stepTimeDuration": 0.5})");
    Frames(3);
    // The shooter still held the northern direction from the first run, so an eastward one must
    // come from the second.
    EXPECT_GT(Engine::Math::Normalized(shooter->LastTargetDirection()).x, 0.99f)
        << "east: not the first run's target";
}

TEST_F(EnemyTreeTasksTest, AimStayForATimeEndsAtOnceWithoutALivingTargetOrOnAnEnemyWithoutAnAim) {
    auto* crab = SpawnEnemy("Crab", {0, 0, 0});
    // With a duration of 5 s, success after a single frame can only be an early end.
    auto* bt = RunTree(crab, R"({"$type": "AimStayForATime", "_stepTimeDuration": 5})");
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Success) << "no target";
    Enemy::Enemy* slime = SpawnEnemy("Slime", {2, 0, 0});
    // The slime gets a living target, so the missing aim visual is the only reason left for it to
    // end early.
    SpawnHero({0, 0, -4});
    slime->SetTarget();
    bt = RunTree(slime, R"({"$type": "AimStayForATime", "_stepTimeDuration": 5})");
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Success) << "no aim visual";
}

TEST_F(EnemyTreeTasksTest, TheComputerHeroNamespacesStayAndShootUsesTheSharedAgentAndFiresOnce) {
    SpawnHero({0, 0, 4});
    auto* crab = dynamic_cast<Enemy::CrabEnemy*>(SpawnEnemy("Crab", {0, 0, 0}));
    crab->SetTarget();
    // Draws the aim line by hand, since no aim task runs here and the shot follows the last line.
    crab->UpdateAimVisual({0, 0, 4});
    auto* shots = Projectile::EnemyProjectileManagerCrab::Instance();
    auto* bt = RunTree(crab, R"({"$type": "AI.StayAndShoot", "_enemyAgent": {"$var": "Agent"}})");
    Frames(2);
    // The variable starts empty; the task fills it with the crab's own agent, where other tasks
    // can find it.
    const auto* agent = bt->GetVariableValue<Engine::Ref<Engine::NavMeshAgent>>("Agent");
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->Get(), crab->agent()) << "the empty shared agent takes the object's own";
    EXPECT_FALSE(crab->agent()->enabled());
    // The task lasts as long as the shooter's cooldown, so the wait is read from the shooter and
    // not written as a number.
    const float cooldown = crab->shooter()->Cooldown();
    Seconds(cooldown);
    EXPECT_EQ(bt->status(), TaskStatus::Success);
    EXPECT_EQ(shots->ActiveProjectiles().size(), 1u) << "one shot along its aim";
    EXPECT_TRUE(crab->agent()->enabled());
    // The agent is on again but its speed is 0, so the crab stays put until something sets a
    // speed.
    EXPECT_FLOAT_EQ(crab->agent()->speed(), 0.0f);
}

TEST_F(EnemyTreeTasksTest, SharedEnemyHoldsAFindableEnemy) {
    Enemy::Enemy* slime = SpawnEnemy("Slime", {0, 0, 0});
    AI::FindableEnemy* findable = slime->GetComponent<AI::FindableEnemy>();
    // A plain pointer converts to the shared value, which hands the same component back.
    AI::SharedEnemy shared = findable;
    EXPECT_EQ(shared.Value().Get(), findable);
    EXPECT_TRUE(shared.Value()->IsAlive());
}

// Visibility: the nearest collider on the flat line decides, whatever lies behind the enemy.
TEST_F(EnemyTreeTasksTest, AnEnemyIsVisibleWhenTheNearestHitOnTheFlatLineIsAnEnemy) {
    Enemy::Enemy* slime = SpawnEnemy("Slime", {0, 0, 5});
    const Engine::Vector3 eye{0, 0.9f, 0};
    // Enemies must be in the mask along with the walls, because the nearest hit itself has to be
    // an enemy.
    const Engine::LayerMask walls = Engine::LayerMask::GetMask("Wall", "Enemy");
    EXPECT_TRUE(AI::EnemyFinderUtils::IsEnemyVisibleFromPosition(eye, slime->transform()->position(), walls));
    // At z = 8 the wall stands behind the slime at z = 5, so the slime is hit first.
    Engine::GameObject* behind = Wall({0, 1, 8});
    EXPECT_TRUE(AI::EnemyFinderUtils::IsEnemyVisibleFromPosition(eye, slime->transform()->position(), walls))
        << "a wall behind it does not hide it";
    Engine::Destroy(behind);
    // This wall spans z = 2.25 to 2.75, between the eye at 0 and the slime at 5, and becomes the
    // nearest hit.
    Wall({0, 1, 2.5f});
    Frames(1);
    EXPECT_FALSE(
        AI::EnemyFinderUtils::IsEnemyVisibleFromPosition(eye, slime->transform()->position(), walls));
    // The wall still stands there, but a mask of enemies alone passes through it to the slime.
    EXPECT_TRUE(AI::EnemyFinderUtils::IsEnemyVisibleFromPosition(eye, slime->transform()->position(),
                                                                 Engine::LayerMask::GetMask("Enemy")))
        << "layers outside the mask do not hide it";
    EXPECT_FALSE(AI::EnemyFinderUtils::IsEnemyVisibleFromPosition(eye, {0, 0, 40}, walls))
        << "no hit: not visible";
}

}  // namespace
