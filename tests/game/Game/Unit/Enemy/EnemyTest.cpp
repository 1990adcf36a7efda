/*
 * Drives real enemies through hits, deaths, pooling and shooting, and checks the visible results
 * such as health, listener counts, reported hits and agent velocity. The CombatTest cases spawn a
 * unit, step simulated time with Frames or Seconds, and act on it between steps, so the order of
 * waits and calls is part of what each test checks. Kill is the shared way to end an enemy. The
 * last case loads a whole scene instead and lets its fight run unattended.
 */
#include <gtest/gtest.h>

#include <map>

#include "Game/Unit/Enemy/CrabEnemy.h"
#include "Game/Unit/Enemy/CrocodileEnemy.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerCrab.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerCrocodile.h"
#include "Game/Unit/Vfx/BloodEmitter.h"
#include "Sandbox/CombatSandbox.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/Game/Unit/CombatFixture.h"

namespace {

using namespace Game::Unit;
namespace En = Game::Unit::Enemy;
using En::Enemy;

class EnemyTest : public AqTest::CombatTest {
protected:
    // The amount is far above the health of the enemies killed here, so one call is enough. The
    // last argument is true only for damager 0, so both always agree.
    void Kill(Enemy* e, int damager) {
        e->health()->Damage(1e6f, {0, 0, 0}, false, true, damager, 0, damager == 0);
    }
};

TEST_F(EnemyTest, HitsWithin033SecondsPlayOneHitAnimation) {
    auto* e = SpawnEnemy("Crocodile", {0, 0, 0});
    std::string played;
    double last = 0;
    for (double at : {0.0, 0.2, 0.4, 0.7}) {
        // The list holds absolute times, so only the difference is stepped: 0, 0.2, 0.2 and 0.3
        // seconds.
        Seconds(at - last);
        last = at;
        e->health()->Damage(1, {1, 0, 0}, false, true, 0, 0, true);
        // A timeout equal to the full duration right after the hit means this hit restarted it. A
        // smaller value is left over from an earlier animation.
        played += std::abs(e->HitAnimationTimeout() - Enemy::HitAnimationDuration) < 1e-6f ? "H" : ".";
    }
    EXPECT_EQ(played, "H.H.");
}

TEST_F(EnemyTest, ALevelChangeKeepsTheFractionOfHealth) {
    // Round numbers written here keep the expected values independent of the shipped data files.
    auto data = Engine::AssetDatabase::Current().FromJson<Application::Data::Unit::Enemy::EnemyData>(
        Engine::Json::parse(R"({"$type": "EnemyData", "BaseHp": 100, "BaseAttack": 10, "BaseMovementSpeed": 2,
            "EnemyPrefab": {"$asset": "templates/Enemies/Slime.json"}, "RechargeTime": [1, 1], "MaxAmount": [1, 1],
            "HpModifierPerLevel": [1, 1.5], "MovementSpeedModifierPerLevel": [1, 1], "AttackModifierPerLevel": [1, 2],
            "HeroDetectionDistance": 0, "VillainXpPerSpawn": [1, 1], "VillainXpFactorPerHit": [0.5, 0.5],
            "XpDropAmountInCoin": 0, "XpDropAmountInSoul": 0})"));
    auto* e = SpawnEnemy("Slime", {0, 0, 0}, false);
    Place(e, data, {0, 0, 0});
    Frames(40);
    // Leaves 40 of 100, a fraction of 0.4. Level 1 raises the maximum to 100 * 1.5 = 150, so the
    // current health must become 0.4 * 150 = 60. The attack goes from 10 to 10 * 2 = 20.
    e->health()->Damage(60, {1, 0, 0}, false, true, 0, 0, true);
    e->UpdateEnemyLevel(1);
    EXPECT_FLOAT_EQ(e->health()->CurrentHp(), 60);
    EXPECT_FLOAT_EQ(e->health()->MaxHp(), 150);
    EXPECT_FLOAT_EQ(e->contactDamage()->DamageAmount(), 20);
}

// Each set-up attaches the enemy's handlers to its own components. If one set-up did not account
// for the handlers of the one before, a count below would be 2 and every hit would be handled
// twice.
TEST_F(EnemyTest, APooledEnemysSecondLifeCarriesOneHandlerOfEachKind) {
    auto data = Data("Crocodile");
    auto* e = dynamic_cast<En::CrocodileEnemy*>(SpawnEnemy("Crocodile", {0, 0, 0}));
    Kill(e, 0);
    Seconds(1);
    EXPECT_FALSE(e->gameObject()->activeSelf()) << "its die animation hid it and it went back to its pool";
    EXPECT_EQ(pool->CountInactive(), 1);
    // Taken again, and taken back once more before it appeared: two set-ups without an ending between.
    for (int life = 0; life < 2; ++life) {
        // Getting the same object back is what makes this a second life; a newly built enemy would
        // have single handlers anyway.
        ASSERT_EQ(pool->Get(), e);
        Place(e, data, {0, 0, 0});
        // Only the first round gives the enemy back, so the second leaves it placed and able to
        // appear in the frames that follow.
        if (life == 0) e->ReleaseBackToPool();
    }
    Frames(40);
    ASSERT_TRUE(e->IsAlive());
    EXPECT_EQ(e->health()->OnDamaged.ListenerCount(), 1u);
    EXPECT_EQ(e->health()->OnDead.ListenerCount(), 1u);
    EXPECT_EQ(e->contactDamage()->OnContactDamageHit.ListenerCount(), 1u);
    EXPECT_EQ(e->shooter()->OnEnemyProjectileShooterProjectileHit.ListenerCount(), 1u);
    EXPECT_EQ(e->shooter()->Rig()->OnUnitFound.ListenerCount(), 1u) << "the rig relays are attached once";
}

TEST_F(EnemyTest, ARangedEnemyReportsItsProjectileHitsUntilItDies) {
    auto* hero = SpawnHero({0, 0, -4});
    auto* e = dynamic_cast<En::CrocodileEnemy*>(SpawnEnemy("Crocodile", {0, 0, 2}));
    Frames(20);
    std::vector<float> reports;
    e->OnEnemyProjectileHit.Add([&](const Enemy::OnEnemyProjectileHitArgs& a) {
        reports.push_back(a.DamageDone);
        EXPECT_FLOAT_EQ(a.DamageToXpConversionFactor, 0.5f);
        EXPECT_NEAR(a.Position.z, 2, 1e-3) << "the enemy's position, not the projectile's";
    });
    // Set after the spawn so that the numbers are known: 120 health and a reduction of 3. A
    // projectile of 8 then costs 5 and leaves 115, while the report still carries the full 8.
    hero->health()->Initialize(120, 3, 0);
    e->shooter()->ShootProjectiles();
    Seconds(1.5);
    EXPECT_EQ(reports, (std::vector<float>{8}))
        << "the centre shot hits, reported with its whole damage; the side "
           "shots fly past";
    EXPECT_FLOAT_EQ(hero->health()->CurrentHp(), 120 - 5) << "the hero's reduction took 3 off";
    e->shooter()->ShootProjectiles();
    // Kills the enemy in the same frame as the shot, before the projectile has had time to cover
    // the 6 units to the hero.
    Kill(e, 0);
    Seconds(1.5);
    EXPECT_EQ(reports.size(), 1u) << "a shot already in flight when it died is no longer reported";
    EXPECT_FALSE(e->shooter()->IsEnabled());
}

// Two crabs draw from one pool: a projectile that the first fired, landed and gave back, fired again by
// the second, pays the second only.
TEST_F(EnemyTest, AProjectileReusedByAnotherEnemyOfItsKindPaysOnlyTheOneThatFiredIt) {
    auto* hero = SpawnHero({0, 0, -4});
    // Enough health to outlast both shots, so the second crab still has a living target.
    hero->health()->Initialize(1e6f, 0, 0);
    auto* first = dynamic_cast<En::CrabEnemy*>(SpawnEnemy("Crab", {-2, 0, 1}));
    auto* second = dynamic_cast<En::CrabEnemy*>(SpawnEnemy("Crab", {2, 0, 1}));
    ASSERT_TRUE(first && second);
    Frames(20);  // their rigs find the hero
    std::map<Enemy*, int> reports;
    for (Enemy* e : {(Enemy*)first, (Enemy*)second})
        e->OnEnemyProjectileHit.Add([&reports, e](const Enemy::OnEnemyProjectileHitArgs&) { ++reports[e]; });
    auto* crabShots = Projectile::EnemyProjectileManagerCrab::Instance();
    auto fire = [&](En::CrabEnemy* crab) {
        Engine::Vector3 aim = hero->transform()->position() - crab->transform()->position();
        // Keeps the aim level. For the first crab it is about (2, 0, -5), from x -2, z 1 to the
        // hero at x 0, z -4.
        aim.y = 0;
        crab->UpdateAimVisual(aim);
        crab->shooter()->ShootProjectiles();
        return crabShots->ActiveProjectiles().empty() ? nullptr : crabShots->ActiveProjectiles().back();
    };
    Projectile::Projectile* shot = fire(first);
    ASSERT_NE(shot, nullptr);
    // The first projectile must be back in the pool before the second crab fires, or the pool
    // would have to supply a different one and the reuse would not be tested.
    Seconds(2);
    ASSERT_FALSE(shot->gameObject()->activeSelf()) << "it hit the hero and went back to its pool";
    EXPECT_EQ(reports[first], 1);
    ASSERT_EQ(fire(second), shot) << "the pool hands the same projectile to the other crab";
    Seconds(2);
    EXPECT_EQ(reports[first], 1) << "the crab that fired it before is not paid again";
    EXPECT_EQ(reports[second], 1);
}

TEST_F(EnemyTest, NoPushBackBeforeTheAppearAnimationEnds) {
    auto* e = SpawnEnemy("Slime", {0, 0, 0}, false);
    e->health()->Damage(1, {2, 0, 0}, false, true, 0, 8, true);
    Frames(1);
    // One frame has passed since the hit, so a push applied late would show up here as well.
    EXPECT_LT(Engine::Math::Magnitude(e->agent()->velocity()), 1e-3f);
    Frames(40);
    e->health()->Damage(1, {2, 0, 0}, false, true, 0, 8, true);
    // No frame is stepped after the hit, so the push must reach the agent within the Damage call.
    // The hit lies at x 2, which makes the push negative in x.
    EXPECT_LT(e->agent()->velocity().x, -1) << "pushed away from the hit";
}

TEST_F(EnemyTest, HeroFinderTakesTheNearestLivingHeroWithinItsRadius) {
    auto* near = SpawnHero({0, 0, 5});
    auto* far = SpawnHero({0, 0, 10});
    auto* e = SpawnEnemy("Slime", {0, 0, 0});
    auto* finder = e->heroFinder();
    finder->Initialize(0);
    EXPECT_EQ(finder->FindUnit(nullptr), near) << "a radius of 0 means any distance";
    finder->Initialize(10);
    // Kills the nearer hero so that only the one at distance 10 can be found, which isolates the
    // radius check: 10 misses it and 10.5 finds it.
    near->health()->Damage(1e6f, {0, 0, 0}, false, true, -1, 0, false);
    EXPECT_EQ(finder->FindUnit(nullptr), nullptr) << "a hero exactly at the radius is not found";
    finder->Initialize(10.5f);
    EXPECT_EQ(finder->FindUnit(nullptr), far);
}

TEST_F(EnemyTest, HitEffectsGoBackToTheirPoolAndAHitFromWithinFacesUp) {
    auto* e = SpawnEnemy("Crocodile", {0, 0, 0});
    auto* blood = e->GetComponent<Game::Unit::Vfx::BloodEmitter>();
    for (int i = 0; i < 3; ++i) e->health()->Damage(1, {2, 0, 0}, false, true, 0, 0, true);
    // Here the hit point and the enemy coincide, so the two give no direction for the effect to
    // face.
    e->health()->Damage(1, e->transform()->position(), false, true, 0, 0, true);  // from its own position
    ASSERT_NE(blood->pool(), nullptr);
    EXPECT_EQ(blood->pool()->CountActive(), 4);
    Seconds(1.5);
    EXPECT_EQ(blood->pool()->CountActive(), 0) << "every effect went back when it had played";
    e->health()->Damage(1, e->transform()->position(), false, true, 0, 0, true);
    EXPECT_EQ(blood->pool()->CountAll(), 4) << "and is reused";

    // Units of one kind share their effects; one that goes leaves its effects to the others.
    auto* other = SpawnEnemy("Crocodile", {3, 0, 0});
    // The earlier effect may still be playing after the spawn, so the next count is compared with
    // this one and not with a fixed number.
    const int playing = blood->pool()->CountActive();
    other->health()->Damage(1, {2, 0, 0}, false, true, 0, 0, true);
    ASSERT_EQ(other->GetComponent<Game::Unit::Vfx::BloodEmitter>()->pool(), blood->pool());
    EXPECT_EQ(blood->pool()->CountActive(), playing + 1);
    EXPECT_EQ(blood->pool()->CountAll(), 4) << "nothing new was built";
    // Destroyed while its effect is playing. The effect must survive its unit and return to the
    // shared pool, which is why all 4 end up inactive.
    Engine::Object::Destroy(other->gameObject());
    Seconds(1.5);
    EXPECT_EQ(blood->pool()->CountActive(), 0);
    EXPECT_EQ(blood->pool()->CountInactive(), 4);
}

// Uses the plain engine fixture because the loaded scene brings its own units.
class SandboxTest : public AqTest::EngineTest {};

TEST_F(SandboxTest, TheSandboxRunsItsFightHeadless) {
    // Opened before the scene loads, so errors from loading are counted along with those from the
    // fight.
    Engine::Log::Capture capture;
    rt().scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
    int deaths = 0;
    auto* sandbox = Engine::FindObjectOfType<Sandbox::CombatSandbox>();
    ASSERT_NE(sandbox, nullptr);
    Frames(2);
    for (size_t i = 0; i < sandbox->SpawnCount(); ++i)
        if (auto* e = sandbox->EnemyAt(i))
            e->OnEnemyDead.Add([&](const Enemy::OnEnemyDeadArgs&) { ++deaths; });
    Seconds(8);
    EXPECT_GT(deaths, 0) << "the stand-in hero kills enemies";
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error), 0u);
    // Some enemies must also be left after 8 seconds, so a sandbox that simply loses everyone
    // would fail.
    int alive = 0;
    for (size_t i = 0; i < sandbox->SpawnCount(); ++i)
        if (auto* e = sandbox->EnemyAt(i); e && e->health()->IsAlive()) ++alive;
    EXPECT_GT(alive, 0);
}

}  // namespace
