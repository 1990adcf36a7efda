/*
 * Drives hero arrows and enemy shots through a small simulated scene and checks what becomes of
 * them: pooling, damage, ricochets, bounces, lifetimes, volleys and aiming. A test spawns units,
 * takes a projectile from a manager's pool or lets a shooter do so, steps the scene by seconds or
 * frames, then reads the pool's active list, the units' hit points and the events raised. The
 * first fixture launches arrows by hand, so a test picks position, direction and damage itself.
 * The second builds on it with a hero, an enemy and a shooter whose rig must find the enemy before
 * anything is fired. Pools and managers are shared within a scene, so table tests give their
 * arrows back or rebuild the scene between rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Application/Data/Unit/Enemy/MushroomEnemyData.h"
#include "Application/Data/Unit/Hero/Projectile/HeroProjectileData.h"
#include "Game/Map/Bounceable.h"
#include "Game/Unit/Enemy/CrabEnemy.h"
#include "Game/Unit/Enemy/CrocodileEnemy.h"
#include "Game/Unit/Enemy/RangedEnemy.h"
#include "Game/Unit/Projectile/EnemyLongshootProjectile.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerCrab.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerCrocodile.h"
#include "Game/Unit/Projectile/EnemyProjectileManagerMushroom.h"
#include "Game/Unit/Projectile/HeroProjectile.h"
#include "Game/Unit/Projectile/HeroProjectileShooter.h"
#include "Sandbox/StandStillMovement.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Game/Unit/CombatFixture.h"

namespace {

using namespace Game::Unit;
using Game::Unit::Projectile::HeroProjectile;
using Game::Unit::Projectile::HeroProjectileShooter;
using HeroProjectileData = Application::Data::Unit::Hero::Projectile::HeroProjectileData;

// Arrows launched here bypass the hero's shooter, so neither skills nor target search have a say
// in where they go or what they deal.
class ProjectileTest : public AqTest::CombatTest {
protected:
    std::shared_ptr<const HeroProjectileData> ArrowData() {
        return Engine::AssetDatabase::Current().Load<HeroProjectileData>("data/Heroes/HeroArrow.json");
    }
    HeroProjectile* Launch(Engine::Vector3 from, Engine::Vector3 direction, float damage, bool bouncy,
                           bool ricochet, float speed = 16) {
        auto* arrow = dynamic_cast<HeroProjectile*>(HeroArrows()->ProjectileFromPool());
        // The position is set before Initialize, because the flight is swept from the muzzle on
        // and must start at the given point, not where the pooled arrow last ended.
        arrow->transform()->SetPosition(from);
        arrow->Initialize(damage, speed, direction, nullptr, bouncy, ricochet, false, 0.2f, ArrowData(), 0,
                          0);
        return arrow;
    }
    /// Damage each enemy takes, in the order the hits land.
    void Watch(Enemy::Enemy* e, const std::string& name) {
        // Listens to OnDamaged only. A lethal hit raises OnDead instead, so it leaves no entry
        // here and a test with dying enemies has to subscribe to OnDead itself. The handler keeps
        // its own copy of the name, as the reference passed in may be gone when the hit lands.
        e->health()->OnDamaged.Add([this, name](const Stats::Health::OnDamagedEventArgs& a) {
            hits.push_back(name + ":" + std::to_string(int(std::lround(a.DamageAmount))));
        });
    }
    // Entries read "name:damage" with the damage rounded to a whole number, such as "A:10". The
    // handlers append as hits land, so comparing the whole vector checks order as well as amounts.
    std::vector<std::string> hits;
};

TEST_F(ProjectileTest, PoolsStartWithTenIdleProjectilesAndGrowOnDemand) {
    auto* manager = HeroArrows();
    EXPECT_EQ(manager->ProjectilePool()->CountInactive(), 10);
    EXPECT_TRUE(manager->ActiveProjectiles().empty());
    // One launch more than the pool holds, all before any time passes, so no arrow can come back
    // in between and the eleventh has to be created.
    for (int i = 0; i < 11; ++i) Launch({0, 1, 0}, {1, 0, 0}, 1, false, false);
    EXPECT_EQ(manager->ProjectilePool()->CountAll(), 11);
    EXPECT_EQ(manager->ActiveProjectiles().size(), 11u);
    Seconds(0.7);  // the arrows' 0.6 s lifetime
    EXPECT_TRUE(manager->ActiveProjectiles().empty());
    // The pool keeps the arrow it grew by: eleven are idle afterwards, not the ten it started
    // with.
    EXPECT_EQ(manager->ProjectilePool()->CountInactive(), 11);
}

TEST_F(ProjectileTest, ReturningTwiceReturnsOnceAndRemovingUnlists) {
    auto* manager = HeroArrows();
    auto* arrow = Launch({0, 1, 0}, {1, 0, 0}, 1, false, false);
    arrow->DestroyProjectile();
    // The second return must do nothing. Were the arrow pushed back twice, eleven would be idle
    // and two later launches could receive the same object.
    arrow->DestroyProjectile();
    EXPECT_EQ(manager->ProjectilePool()->CountInactive(), 10);
    EXPECT_TRUE(manager->ActiveProjectiles().empty());
    Launch({0, 1, 0}, {1, 0, 0}, 1, false, false);
    Launch({0, 1, 0}, {1, 0, 0}, 1, false, false);
    // Both arrows are still in flight here, so this covers the bulk return, whereas the calls
    // above return a single arrow.
    manager->RemoveProjectiles();
    EXPECT_TRUE(manager->ActiveProjectiles().empty()) << "given back and forgotten";
    EXPECT_EQ(manager->ProjectilePool()->CountInactive(), 10);
}

TEST_F(ProjectileTest, AnUninitialisedPoolFiresNothingInsteadOfCrashing) {
    // The manager is spawned with a prefab but nothing sets up its pool, which is the state under
    // test.
    auto* plain = AqTest::Spawn(R"({"name": "Plain", "components": [{"$type": "EnemyProjectileManager",
        "_projectilePrefab": {"$asset": "templates/Projectiles/CrocodileShot.json"}}]})")
                      ->GetComponent<Projectile::ProjectileManager>();
    // The capture has to exist before the call, since it counts the errors logged while it is
    // alive.
    Engine::Log::Capture capture;
    EXPECT_EQ(plain->ProjectileFromPool(), nullptr);
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error), 1u);
}

TEST_F(ProjectileTest, RicochetDeals10Then7Then4Then1) {
    // Four enemies in a row, each with just the hit points its hit takes: a dead enemy is no target, so
    // every jump goes on to the next one (the enemy the arrow came from is not excluded otherwise).
    auto* a = SpawnEnemy("Crocodile", {0, 0, 0}, false);
    // Neighbours stand 3 apart, well inside the ricochet's reach of 6. From A both B and C are in
    // reach, so the expected order also shows that the jump goes to the nearer one.
    auto* b = SpawnEnemy("Crocodile", {3, 0, 0}, false);
    auto* c = SpawnEnemy("Crocodile", {6, 0, 0}, false);
    auto* d = SpawnEnemy("Crocodile", {9, 0, 0}, true);
    const std::pair<Enemy::Enemy*, const char*> row[] = {{a, "A"}, {b, "B"}, {c, "C"}, {d, "D"}};
    // These equal the expected hits 10, 7, 4 and 1, and a hit that leaves exactly 0 kills. A
    // weaker hit would leave its enemy alive and raise no OnDead, so an entry would be missing
    // from the log.
    const float hp[] = {10, 7, 4, 1};
    for (int i = 0; i < 4; ++i) {
        // Zero reduction and zero dodge let the hit through in full, so the logged number is the
        // arrow's own damage.
        row[i].first->health()->Initialize(hp[i], 0, 0);
        row[i].first->health()->OnDead.Add(
            [this, name = row[i].second](const Stats::Health::OnDeadEventArgs& e) {
                hits.push_back(std::string(name) + ":" + std::to_string(int(std::lround(e.DamageAmount))));
            });
    }
    auto* arrow = Launch({-3, 0.6f, 0}, {1, 0, 0}, 10, false, true);
    // From x = -3 to the last enemy at x = 9 is 12 units, about 0.75 s at the launch speed of 16,
    // so the time allowed is double the plain flight.
    Seconds(1.5);
    EXPECT_EQ(hits, (std::vector<std::string>{"A:10", "B:7", "C:4", "D:1"}));
    EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "the fourth hit spends it";
}

TEST_F(ProjectileTest, RicochetWithNoEnemyWithinSixEndsAtTheFirst) {
    auto* a = SpawnEnemy("Crocodile", {0, 0, 0}, false);
    // Half a unit beyond the reach of 6, measured from the enemy that is hit first.
    auto* far = SpawnEnemy("Crocodile", {6.5f, 0, 0}, true);
    // Enemy A survives the 10, so its hit arrives through OnDamaged and Watch can log it.
    Watch(a, "A");
    Watch(far, "far");
    auto* arrow = Launch({-3, 0.6f, 0}, {1, 0, 0}, 10, false, true);
    Seconds(1);
    EXPECT_EQ(hits, (std::vector<std::string>{"A:10"}));
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_EQ(arrow->RicochetShotJumps(), 1) << "the failed jump still counts";
}

TEST_F(ProjectileTest, BounceTable) {
    auto* wall = AqTest::Spawn(R"({"name": "Wall", "layer": "Wall", "transform": {"position": [3, 0.5, 0]},
        "components": [{"$type": "BoxCollider", "_size": [0.5, 2, 6]}]})");
    struct Case {
        // The damage and directionX columns are compared only for rows whose arrow is still
        // flying; in the first row they have no effect.
        const char* name;
        bool bounceable, bouncy;
        bool flying;
        float damage;
        float directionX;
    };
    const Case cases[] = {
        {"a plain arrow ends at any wall", true, false, false, 10, 1},
        {"a bouncy arrow loses half on a bounceable wall and turns back", true, true, true, 5, -1},
        {"a bouncy arrow flies through a plain wall", false, true, true, 10, 1},
    };
    // One wall serves all rows, so each row first brings its Bounceable component into the state
    // it needs. The first row adds it, the second finds it there, and the third takes it away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bounceable && !wall->GetComponent<Game::Map::Bounceable>())
            wall->AddComponent<Game::Map::Bounceable>();
        // Removed at once rather than at the end of the frame, so the wall is already plain when
        // the arrow below is launched.
        if (!c.bounceable)
            if (auto* b = wall->GetComponent<Game::Map::Bounceable>()) Engine::DestroyImmediate(b);
        auto* arrow = Launch({0, 0.6f, 0}, {1, 0, 0}, 10, c.bouncy, false);
        // The wall's near face is at x = 2.75, which an arrow at speed 16 reaches after about 0.17
        // s. After 0.3 s it has met the wall but is still short of its 0.6 s lifetime, so an
        // inactive arrow was ended by the wall and not by age.
        Seconds(0.3);
        EXPECT_EQ(arrow->gameObject()->activeSelf(), c.flying);
        if (c.flying) {
            EXPECT_FLOAT_EQ(arrow->Damage(), c.damage);
            EXPECT_NEAR(arrow->transform()->forward().x, c.directionX, 1e-3);
        }
        // Gives back an arrow that is still flying, so that it cannot reach into the next row.
        HeroArrows()->RemoveProjectiles();
    }
}

// At 40 units per second an arrow covers up to 1.3 between two 50 Hz steps, far more than this wall is
// thick: its flight is swept from the muzzle on, also when the muzzle is right at the wall.
TEST_F(ProjectileTest, AFastArrowEndsAtAThinWallFiredPointBlankOrFromAfar) {
    AqTest::Spawn(R"({"name": "Wall", "layer": "Wall", "transform": {"position": [3, 0.5, 0]},
        "components": [{"$type": "BoxCollider", "_size": [0.05, 2, 6]}]})");
    // From 2.7 the near face at 2.975 is only 0.275 away, less than the 0.8 an arrow covers in one
    // 50 Hz step. From 0 the arrow crosses several steps before it gets there.
    for (float from : {2.7f, 0.0f}) {
        SCOPED_TRACE(from);
        auto* arrow = Launch({from, 0.6f, 0}, {1, 0, 0}, 10, false, false, 40);
        // Without the wall the arrow would be 12 units on by now and still alive, as its lifetime
        // is 0.6 s. Being inactive therefore means it was stopped.
        Seconds(0.3);
        EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "it ended at the wall";
        // The end position matters too: an arrow stopped only after passing through would lie
        // beyond the wall's centre at x = 3.
        EXPECT_LT(arrow->transform()->position().x, 3.0f);
        HeroArrows()->RemoveProjectiles();
    }
}

TEST_F(ProjectileTest, EnemyShotsLiveToTheirTargetOrFiveSecondsForALongShot) {
    auto* hero = SpawnHero({9.8f, 0, 0});
    auto* shot = dynamic_cast<Projectile::EnemyProjectile*>(
        Projectile::EnemyProjectileManagerCrocodile::Instance()->ProjectileFromPool());
    shot->transform()->SetPosition({0, 0, 0});
    shot->Initialize(5, 5, {0, 0, 1}, hero, nullptr);  // aimed away, so it only ages
    EXPECT_FLOAT_EQ(shot->LifeTime(), 2.0f);           // (9.8 + 0.2) / 5
    // Fired with the same arguments as the first shot. Its five seconds do not depend on the
    // distance, which would give 2 s here as well.
    auto* longShot = dynamic_cast<Projectile::EnemyLongshootProjectile*>(
        Projectile::EnemyProjectileManagerCrab::Instance()->ProjectileFromPool());
    longShot->transform()->SetPosition({0, 0, 0});
    longShot->Initialize(5, 5, {0, 0, 1}, hero, nullptr);
    EXPECT_FLOAT_EQ(longShot->LifeTime(), 5.0f);
    // Just past the first shot's 2 s and far from the long shot's 5 s, so one wait tells the two
    // lifetimes apart.
    Seconds(2.05);
    EXPECT_TRUE(shot->IsExploding()) << "it explodes where it is";
    EXPECT_FALSE(longShot->IsExploding());
}

TEST_F(ProjectileTest, AnExplodingOrFrozenEnemyShotHurtsNothing) {
    auto* hero = SpawnHero({0, 0, 2});
    float before = hero->health()->CurrentHp();
    int reports = 0;
    // Both shots come from this helper with identical settings, so freezing is the only difference
    // between the one that must not hurt and the one that must.
    auto fire = [&] {
        auto* shot = dynamic_cast<Projectile::EnemyProjectile*>(
            Projectile::EnemyProjectileManagerCrocodile::Instance()->ProjectileFromPool());
        shot->transform()->SetPosition({0, 0.9f, 0});
        shot->Initialize(8, 8, {0, 0, 1}, hero, nullptr);
        shot->OnProjectileHit.Add([&](float) { ++reports; });
        return shot;
    };
    auto* frozen = fire();
    // Freezes the shot that is already in flight; the one fired further down is launched after
    // this call and flies normally.
    Projectile::EnemyProjectileManagerCrocodile::Instance()->DisableProjectiles();
    frozen->transform()->SetPosition({0, 0.9f, 2});  // moved into the hero while frozen
    Seconds(0.2);
    EXPECT_FLOAT_EQ(hero->health()->CurrentHp(), before);
    EXPECT_EQ(reports, 0);
    // The control shot: it covers the 2 units at speed 8 in at most 0.25 s. The rest of the 0.5 s
    // it spends exploding at the hero, so a single report and a loss of exactly 8 also show that
    // the explosion does not hit again.
    auto* live = fire();
    Seconds(0.5);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(live->IsExploding());
    EXPECT_FLOAT_EQ(hero->health()->CurrentHp(), before - 8);
}

// An enemy shot pays the villain whenever the hero's health took it (reduced, reduced to nothing or
// dodged), with its whole damage; one the health refused pays nothing. It explodes either way.
TEST_F(ProjectileTest, AnEnemyShotIsReportedWhenTheHealthTookItWithItsWholeDamage) {
    // A row describes the hero's defence and what an 8 damage shot must then report and take. An
    // empty reports list means that the event must not be raised at all.
    struct Case {
        const char* name;
        float reduction, dodge;
        bool inWindow, dead;
        std::vector<float> reports;
        float hpLost;
    };
    const Case cases[] = {
        {"a plain hit", 0, 0, false, false, {8}, 8},
        {"reduced: 5 dealt, 8 reported", 3, 0, false, false, {8}, 5},
        {"reduced to nothing", 100, 0, false, false, {8}, 0},
        {"dodged", 0, 1, false, false, {8}, 0},
        {"refused inside the window", 0, 0, true, false, {}, 0},
        {"refused by a dead hero", 0, 0, false, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets a fresh scene, so no hero, shot or running invulnerability window from
        // the row before can affect it.
        TearDown();
        SetUp();
        auto* hero = SpawnHero({0, 0, 2}, c.inWindow ? 10.0f : 0.0f);
        hero->health()->Initialize(100, c.reduction, c.dodge);
        // A hit of 1 opens the 10 s window. It happens before the hit points are noted below, so
        // its own loss does not count towards the row.
        if (c.inWindow) hero->health()->Damage(1, {0, 0, 0}, false, true, -1, 0, false);
        if (c.dead) {
            hero->health()->Damage(1e6f, {0, 0, 0}, false, true, -1, 0, false);
            hero->StopAllRoutines();  // the stand-in stays dead
        }
        const float before = hero->health()->CurrentHp();
        auto* shot = dynamic_cast<Projectile::EnemyProjectile*>(
            Projectile::EnemyProjectileManagerCrocodile::Instance()->ProjectileFromPool());
        shot->transform()->SetPosition({0, 0.9f, 0});
        shot->Initialize(8, 8, {0, 0, 1}, hero, nullptr);
        std::vector<float> reports;
        shot->OnProjectileHit.Add([&](float d) { reports.push_back(d); });
        // The shot needs at most 0.25 s for its 2 units, while the 10 s window is still open.
        Seconds(0.3);
        EXPECT_EQ(reports, c.reports);
        EXPECT_FLOAT_EQ(before - hero->health()->CurrentHp(), c.hpLost);
        EXPECT_TRUE(shot->IsExploding());
    }
}

// A burst is NumberOfShots shots (a count: shot k fires while k < NumberOfShots), one every
// TimeBetweenShots from 0 s, each turned by its own random angle within the deviation.
TEST_F(ProjectileTest, AMushroomBurstFiresItsNumberOfShotsAtItsIntervalsEachWithItsOwnAngle) {
    auto* hero = SpawnHero({0, 0, -4});
    // Enough hit points for the hero to outlive all the bursts; a dead target would upset the
    // later rows.
    hero->health()->Initialize(1e6f, 0, 0);
    auto* mushroom = dynamic_cast<Enemy::RangedEnemy*>(SpawnEnemy("Mushroom", {0, 0, 2}));
    ASSERT_NE(mushroom, nullptr);
    auto* spores = Projectile::EnemyProjectileManagerMushroom::Instance();
    auto& db = Engine::AssetDatabase::Current();
    // The times column holds when each shot is due, counted in seconds from the call that starts
    // the burst. Its length is also the expected number of shots.
    struct Case {
        float shots, between;
        std::vector<double> times;
    };
    for (const Case& c :
         {Case{3, 0.25f, {0, 0.25, 0.5}}, Case{1, 0.25f, {0}}, Case{5, 0.1f, {0, 0.1, 0.2, 0.3, 0.4}}}) {
        SCOPED_TRACE(c.shots);
        // Loaded anew for each row, so the three values changed below are the only differences
        // from the mushroom's regular data.
        Engine::Json json = db.LoadJson("data/Enemies/Mushroom.json");
        json["NumberOfShots"] = c.shots;
        json["TimeBetweenShots"] = c.between;
        json["ShotAccuracyDeviation"] = 12;
        mushroom->Initialize(db.FromJson<Application::Data::Unit::Enemy::MushroomEnemyData>(
                                 json, "data/Test/Mushroom" + std::to_string(int(c.shots)) + ".json"),
                             0);
        Frames(20);  // its rig finds the hero
        // Shots that are already in the air when the burst starts are noted here, so they are not
        // mistaken for part of it.
        std::set<Projectile::Projectile*> flying(spores->ActiveProjectiles().begin(),
                                                 spores->ActiveProjectiles().end());
        std::vector<double> times;
        std::set<int> headings;
        const double start = Engine::Time::timeAsDouble();
        mushroom->shooter()->ShootProjectiles();
        // 90 frames are 1.5 s, well past the longest burst, whose last shot is due at 0.4 s. A
        // surplus shot would still show up.
        for (int frame = 0; frame < 90; ++frame) {
            // This set replaces the previous frame's, so a projectile that went back to the pool
            // and is fired again in a later frame counts as a new shot although its pointer is the
            // same.
            std::set<Projectile::Projectile*> now;
            for (auto* p : spores->ActiveProjectiles()) {
                now.insert(p);
                if (flying.count(p)) continue;
                times.push_back(Engine::Time::timeAsDouble() - start);
                // Negating both components turns due south, (0, 0, -1), into atan2(0, 1) = 0. The
                // jump between -180 and 180 degrees then lies far from the headings measured.
                Engine::Vector3 f = p->transform()->forward();
                // Off the line to the hero, which stands due south.
                const float off = std::atan2(-f.x, -f.z) * 57.29578f;
                // Half a degree of slack over the deviation of 12 set above.
                EXPECT_LE(std::abs(off), 12.5f);
                // Kept in hundredths of a degree. Two shots with the same angle would fall
                // together in the set and make it smaller than the list of times.
                headings.insert(int(std::lround(off * 100)));
            }
            flying = now;
            Frames(1);
        }
        // Fatal on a mismatch, because the loop below indexes both lists by the same position.
        ASSERT_EQ(times.size(), c.times.size()) << "no shot more, none fewer";
        // Shots are noticed once per frame, so a time may be off by one frame of 1/60 s, plus a
        // little rounding.
        for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], 1.0 / 60 + 1e-3) << i;
        EXPECT_EQ(headings.size(), times.size()) << "each shot draws its own angle";
    }
}

// Tests the shooter itself: volleys, repeats, automatic fire and the rig that picks the target.
class ShooterTest : public ProjectileTest {
protected:
    // The order matters: units first, then the shooter's values, then enough frames for the rig to
    // search. The target stands 6 away from the hero, inside the radius of 8, and has hit points
    // enough to take any ordinary volley.
    void SetUp() override {
        ProjectileTest::SetUp();
        hero = SpawnHero({0, 0, -4});
        target = SpawnEnemy("Crocodile", {0, 0, 2});
        target->health()->Initialize(1e6f, 0, 0);
        shooter = hero->shooter();
        // 10 damage, cooldown 1 s, speed 10, no critical hits, radius 8.
        shooter->Initialize(10, 1, 10, 0, 0, 8, ArrowData(), 0);
        // Standing still would fire on its own; the tests fire by hand unless they stop it.
        hero->GetComponent<Sandbox::StandStillMovement>()->SetMoving(true);
        Frames(15);  // the rig's first search
        // A volley without a target would make the tests fail in confusing ways. A fatal failure
        // here keeps the test body from running.
        ASSERT_EQ(shooter->Rig()->UnitTarget(), target);
        shots.clear();
        // Subscribed last, so the log starts with the test's own shots.
        shooter->OnProjectileShot.Add([this](bool last) { shots.push_back(last); });
    }
    /// The arrows launched during the last frame: damage and heading off the line to the target
    /// (degrees, + to the right), sorted by heading.
    std::vector<std::pair<float, int>> NewArrows() {
        std::vector<std::pair<float, int>> out;
        for (auto* p : HeroArrows()->ActiveProjectiles()) {
            // One frame is about 0.017 s and two are 0.033 s, so this limit keeps arrows launched
            // in the last frame and drops older ones. Call it right after the frame in which the
            // launch is expected.
            if (p->CurrentLifeTime() > 0.02f) continue;
            Engine::Vector3 f = p->transform()->forward();
            out.push_back(
                {std::round(p->Damage() * 100) / 100, int(std::lround(std::atan2(f.x, f.z) * 57.29578f))});
        }
        // Only the heading is compared, so arrows with equal headings have no fixed order among
        // themselves. The parallel front arrows can bear that because their damage is equal too.
        std::sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.second < y.second; });
        return out;
    }
    Sandbox::StandInHero* hero = nullptr;
    Enemy::Enemy* target = nullptr;
    HeroProjectileShooter* shooter = nullptr;
    // One entry per arrow, not per volley; true marks an arrow of the last wave.
    std::vector<bool> shots;
};

TEST_F(ShooterTest, VolleyLayoutTable) {
    using Arrows = std::vector<std::pair<float, int>>;
    // The skills function is applied to a shooter that was just reset, so a row shows the effect
    // of its own skills alone.
    struct Case {
        const char* name;
        std::function<void(HeroProjectileShooter&)> skills;
        Arrows arrows;
    };
    const Case cases[] = {
        {"one arrow straight at the target", [](HeroProjectileShooter&) {}, {{10, 0}}},
        {"front arrows: two parallel arrows at 75 %",
         [](HeroProjectileShooter& s) { s.EnableFrontArrows(); },
         {{7.5f, 0}, {7.5f, 0}}},
        // Turned from each side muzzle's own line to the target, which leans 3° inward.
        {"side arrows",
         [](HeroProjectileShooter& s) { s.EnableSideArrows(); },
         {{10, -87}, {10, 0}, {10, 87}}},
        {"diagonal pairs",
         [](HeroProjectileShooter& s) {
             // The first argument selects one of two independent pairs and the second is its angle
             // to either side. The expected headings fall 3 degrees short, as with the side
             // arrows: 30 becomes 27 and 60 becomes 57.
             s.EnableDiagonalArrows(0, 30);
             s.EnableDiagonalArrows(1, 60);
         },
         {{10, -57}, {10, -27}, {10, 0}, {10, 27}, {10, 57}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the skills of earlier rows would stay switched on and add their arrows.
        shooter->DisableSkills();
        shooter->Initialize(10, 1, 10, 0, 0, 8, ArrowData(), 0);
        c.skills(*shooter);
        Frames(1);
        NewArrows();
        shooter->ShootProjectiles();
        Frames(1);
        Arrows got = NewArrows();
        ASSERT_EQ(got.size(), c.arrows.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].first, c.arrows[i].first) << i;
            // Two degrees of tolerance absorb the rounding to whole degrees and the muzzles'
            // slight lean.
            EXPECT_NEAR(got[i].second, c.arrows[i].second, 2) << i;
        }
        HeroArrows()->RemoveProjectiles();
    }
    // Only the pairs 0 and 1 exist; any other index used here must be refused loudly.
    EXPECT_THROW(shooter->EnableDiagonalArrows(2, 10), Engine::NotImplementedException);
}

TEST_F(ShooterTest, MultishotWavesAtZeroPointTwoAndPointFourWithOnlyTheLastWaveLast) {
    shooter->EnableFrontArrows();
    shooter->EnableMultiShot();
    // Enabling it again raises the level, and each level adds one repeat: level 2 gives the first
    // volley and two more waves.
    shooter->EnableMultiShot();
    ASSERT_EQ(shooter->MultiShotLevel(), 2);
    shooter->ShootProjectiles();
    Frames(1);
    auto wave0 = NewArrows();
    ASSERT_EQ(wave0.size(), 2u);
    EXPECT_FLOAT_EQ(wave0[0].first, 6.75f);  // 10 × 0.75 × 0.9
    // Two arrows have left and two waves are still to come, so neither is marked last.
    EXPECT_EQ(shots, (std::vector<bool>{false, false}));
    Frames(11);  // 0.2 s after the volley
    EXPECT_EQ(NewArrows().size(), 2u);
    Frames(12);  // 0.4 s
    EXPECT_EQ(NewArrows().size(), 2u);
    EXPECT_EQ(shots, (std::vector<bool>{false, false, false, false, true, true}));
    // Arrows of all three waves are in flight here. The factor applies once whatever the level: at
    // level 2 a compounded one would give 7.225.
    for (auto* p : HeroArrows()->ActiveProjectiles()) EXPECT_FLOAT_EQ(p->Speed(), 8.5f);  // 85 % of 10
}

TEST_F(ShooterTest, RepeatsAreDroppedWhenTheTargetDiesAndCancelledByDisable) {
    shooter->EnableMultiShot();
    shooter->ShootProjectiles();
    // Kills the target after the first volley has left but before the repeat due at 0.2 s.
    target->health()->Damage(1e7f, {0, 0, 0}, false, true, 0, 0, true);
    Frames(1);
    NewArrows();
    Frames(14);
    EXPECT_TRUE(NewArrows().empty()) << "no living target, no repeat";
    // The second half needs a living target again, or the shooter would have nothing to repeat
    // against.
    auto* other = SpawnEnemy("Crocodile", {1, 0, 2});
    other->health()->Initialize(1e6f, 0, 0);
    Frames(15);
    shooter->ShootProjectiles();
    // Called with a repeat still pending, which has to be cancelled rather than left to fire while
    // disabled.
    shooter->Disable();
    Frames(15);
    EXPECT_EQ(shooter->PendingShotCount(), 0);
}

TEST_F(ShooterTest, AutoFireNeverWhileMovingAndAtOnceAfterStopping) {
    auto* movement = hero->GetComponent<Sandbox::StandStillMovement>();
    movement->SetMoving(true);
    shooter->Enable();
    // Three cooldowns of 1 s go by while moving. None of them may fire, and they must not pile up
    // into several volleys later.
    Seconds(3);
    EXPECT_TRUE(shots.empty());
    movement->SetMoving(false);
    Frames(1);
    EXPECT_EQ(shots.size(), 1u) << "a cooldown has long passed: the first volley is immediate";
    // With the frame above about 0.97 s have passed since the first volley, just short of the 1 s
    // cooldown. The next 0.1 s carries it over.
    Seconds(0.95);
    EXPECT_EQ(shots.size(), 1u);
    Seconds(0.1);
    EXPECT_EQ(shots.size(), 2u);
}

TEST_F(ShooterTest, RigSearchesOnItsTimerAndCarriesTheRemainder) {
    // A rig stepped by hand: 0.3 s steps against a 0.5 s interval search on the second step only.
    auto* rig = AqTest::Spawn(R"({"id": "rig", "name": "Rig", "transform": {"position": [0, 0.9, -4]},
        "components": [{"$type": "RotatingAnchors", "$enabled": false, "_refreshTargetTime": 0.5, "_rotationSpeed": 100,
                        "_unitFinder": {"$ref": "rig", "component": "EnemyFinder"}},
                       {"$type": "EnemyFinder", "_targetDetectionDistance": 8, "_enemiesSearchLayer": ["Wall", "Enemy"]}]})")
                    ->GetComponent<Projectile::RotatingAnchors>();
    // The component is spawned disabled, so its timer moves only through the calls made here. This
    // step sets the 0.3 s that Enable then adds, which is too little for a search.
    rt().Step(0.3);
    rig->Enable();
    EXPECT_NEAR(rig->CurrentRefreshTargetTime(), 0.3f, 1e-5);
    EXPECT_EQ(rig->UnitTarget(), nullptr);
    rt().Step(0.3);
    rig->LookForTarget();
    // 0.3 + 0.3 = 0.6 passes the interval of 0.5, and the 0.1 left over is kept. Resetting to 0
    // would make the searches drift later with each step.
    EXPECT_NEAR(rig->CurrentRefreshTargetTime(), 0.1f, 1e-5);
    EXPECT_EQ(rig->UnitTarget(), target);
    EXPECT_TRUE(target->targetedMark()->activeSelf());
    target->health()->Damage(1e7f, {0, 0, 0}, false, true, 0, 0, true);
    // The timer reaches only 0.11, so no search is due and the target can be dropped only by the
    // check for a dead one.
    rt().Step(0.01);
    rig->LookForTarget();
    EXPECT_EQ(rig->UnitTarget(), nullptr) << "a dead target is dropped at once, before the next search";
    EXPECT_FALSE(target->targetedMark()->activeSelf());
}

TEST_F(ShooterTest, AnEnemyPressedIntoTheHeroIsStillFoundAndHit) {
    // The rig's search ray starts inside an enemy that stands on the hero, and the muzzle may lie inside
    // or beyond it: the enemy must still be the target and take the volley.
    struct Case {
        const char* name;
        Engine::Vector3 offset;  // of the enemy from the hero
    } cases[] = {{"touching", {0, 0, 0.3f}}, {"on top", {0, 0, 0}}, {"beside", {0.2f, 0, -0.1f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->transform()->SetPosition(hero->transform()->position() + c.offset);
        // A quarter of a second for the rig to search again from the new position.
        Frames(15);
        EXPECT_EQ(shooter->Rig()->UnitTarget(), target);
        float before = target->health()->CurrentHp();
        shooter->ShootProjectiles();
        Frames(5);
        EXPECT_LT(target->health()->CurrentHp(), before);
    }
}

TEST_F(ShooterTest, EnemyVolleysCrocodileFanAndCrabAlongItsAim) {
    auto* croc = dynamic_cast<Enemy::CrocodileEnemy*>(target);
    ASSERT_NE(croc, nullptr);
    Frames(20);  // its rig finds the hero
    auto* crocPool = Projectile::EnemyProjectileManagerCrocodile::Instance();
    croc->shooter()->ShootProjectiles();
    ASSERT_EQ(crocPool->ActiveProjectiles().size(), 3u);
    std::vector<int> angles;  // off the line to the hero, which stands due south
    for (auto* p : crocPool->ActiveProjectiles()) {
        Engine::Vector3 f = p->transform()->forward();
        float off = std::atan2(f.x, f.z) * 57.29578f - 180;
        // Subtracting 180 leaves values from -360 to 0. A heading of -160 becomes -340 and is
        // brought back to +20, so both sides of the fan compare on one scale.
        if (off < -180) off += 360;
        angles.push_back(int(std::lround(off)));
    }
    ASSERT_EQ(angles.size(), 3u);
    // The pool lists shots in firing order, so this checks the order as well as the angles.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(angles[size_t(i)], (std::vector<int>{0, -20, 20})[size_t(i)], 3)
            << "centre, −side, +side";

    auto* crab = dynamic_cast<Enemy::CrabEnemy*>(SpawnEnemy("Crab", {3, 0, 0}));
    Frames(20);
    // The hero actually stands to the south-west, so a shot going due north proves that the crab
    // follows its stored aim and not the hero's present position.
    crab->UpdateAimVisual({0, 0, 5});  // its aim phase saw the target due north
    crab->shooter()->ShootProjectiles();
    auto* crabPool = Projectile::EnemyProjectileManagerCrab::Instance();
    ASSERT_EQ(crabPool->ActiveProjectiles().size(), 1u);
    EXPECT_NEAR(crabPool->ActiveProjectiles()[0]->transform()->forward().z, 1, 1e-4);
}

TEST_F(ShooterTest, NoZeroDirectionReachesATransform) {
    // A target straight above the muzzle: the flat direction collapses, the arrow flies where the rig aims.
    shooter->ShotProjectile({0, 5, 0}, {0, 0.9f, -4}, target, true);
    // The newest projectile is at the end of the active list.
    auto* arrow = HeroArrows()->ActiveProjectiles().back();
    Engine::Vector3 f = arrow->transform()->forward();
    // Normalising a zero vector divides by zero and would leave NaN in the transform, which this
    // catches.
    EXPECT_TRUE(Engine::Math::IsFinite(f));
    EXPECT_NEAR(f.z, 1, 1e-3) << "toward the target the rig faces";
    // A crab that has not aimed yet fires at the target it holds.
    auto* crab = dynamic_cast<Enemy::CrabEnemy*>(SpawnEnemy("Crab", {3, 0, 0}));
    Frames(20);
    crab->shooter()->ShootProjectiles();
    auto* shot = Projectile::EnemyProjectileManagerCrab::Instance()->ActiveProjectiles().back();
    // The way from the crab at (3, 0, 0) to the hero at (0, 0, -4), which normalises to (-0.6, 0,
    // -0.8).
    Engine::Vector3 toHero = Engine::Math::Normalized(Engine::Vector3(-3, 0, -4));
    EXPECT_TRUE(Engine::Math::IsFinite(shot->transform()->forward()));
    // A dot product above 0.99 means within about 8 degrees of that line.
    EXPECT_GT(glm::dot(shot->transform()->forward(), toHero), 0.99f);
}

}  // namespace
