/*
 * Checks how a unit's hit points react to hits, heals and level changes, how the bar shows them,
 * and how touching an enemy wears them down. The first fixture puts a bare health component on an
 * empty object and writes its damage and death events into a text log, so a test compares the
 * return value, the events and the remaining hit points of the same hit. The contact tests use
 * whole units in a simulated scene and count touches over time instead. Invulnerability and
 * cooldowns run on engine time, so their results depend on stepping the scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Unit/Stats/ContactDamage.h"
#include "Game/Unit/Stats/Health.h"
#include "Game/Unit/Stats/HpBar.h"
#include "engine/core/Time.h"
#include "game/Game/Unit/CombatFixture.h"
#include "support/Spawn.h"

namespace {

using Game::Unit::Stats::ContactDamage;
using Game::Unit::Stats::Health;

class HealthTest : public AqTest::EngineTest {
protected:
    // The handlers are attached once and stay through repeated calls to Initialize. A surviving
    // hit is logged as "D7/93 " (damage dealt, hit points left) and a killing one as "X25@2 "
    // (damage, index of the damager).
    void SetUp() override {
        EngineTest::SetUp();
        health = Engine::GameObject::Create("Unit")->AddComponent<Health>();
        health->OnDamaged.Add([this](const Health::OnDamagedEventArgs& a) {
            log += "D" + Num(a.DamageAmount) + "/" + Num(a.CurrentHp) + " ";
        });
        health->OnDead.Add([this](const Health::OnDeadEventArgs& a) {
            log += "X" + Num(a.DamageAmount) + "@" + std::to_string(a.DamagerIndex) + " ";
        });
    }
    // The %g format drops trailing zeros, so 7.0 is written as "7" and the expected logs stay
    // short.
    static std::string Num(float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", v);
        return b;
    }
    // Returns whether the health took the hit, which is also true when a dodge or the reduction
    // brings the damage to 0. The default damager 2 is the "@2" in the expected logs.
    bool Hit(float amount, bool ignoresDefense = false, int damager = 2) {
        return health->Damage(amount, {1, 0, 0}, false, ignoresDefense, damager, 0, false);
    }
    Health* health = nullptr;
    std::string log;
};

TEST_F(HealthTest, DamageTable) {
    // The taken column is the return value of the hit, kept apart from the damage because a hit
    // may count and still deal nothing.
    struct Case {
        const char* name;
        float hp, reduction, dodge, amount;
        bool ignoresDefense;
        bool taken;
        std::string events;
        float hpAfter;
    };
    const Case cases[] = {
        {"reduction subtracts", 100, 3, -1, 10, false, true, "D7/93 ", 93},
        {"a hit below the reduction deals 0 and still counts", 100, 3, -1, 2, false, true, "D0/100 ", 100},
        {"a hazard ignores defence", 100, 100, -1, 10, true, true, "D10/90 ", 90},
        {"a sure dodge deals 0", 100, 0, 1, 50, false, true, "D0/100 ", 100},
        {"a lethal hit lands on 0 and reports what it dealt", 10, 0, -1, 25, false, true, "X25@2 ", 0},
        {"a hit leaving exactly 0 kills", 10, 0, -1, 10, false, true, "X10@2 ", 0},
    };
    // All rows share one component; Initialize brings back full hit points and makes it hittable,
    // even after a row that killed it. Subtraction stops at 0: 10 - 3 deals 7, while 2 - 3 deals 0
    // and does not heal. A killing hit logs only the X entry, with the full 25 although 10 hit
    // points were left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // A dodge of -1 keeps chance out of the row and 1 makes the dodge certain, so no row
        // depends on a random draw.
        health->Initialize(c.hp, c.reduction, c.dodge);
        EXPECT_EQ(Hit(c.amount, c.ignoresDefense), c.taken);
        EXPECT_EQ(log, c.events);
        EXPECT_FLOAT_EQ(health->CurrentHp(), c.hpAfter);
    }
}

TEST_F(HealthTest, TheWindowRefusesHitsUntilItEndsAndInitializeReopensIt) {
    health->SetInvulnerabilityTime(0.5f);
    health->Initialize(100, 0, -1);
    EXPECT_TRUE(Hit(10));
    EXPECT_FALSE(health->CanBeDamaged());
    log.clear();
    EXPECT_FALSE(Hit(500)) << "even a lethal hit is refused inside the window";
    EXPECT_EQ(log, "");
    // Still inside the 0.5 s window, so the next hit is refused.
    Seconds(0.3);
    EXPECT_FALSE(Hit(10));
    // 0.55 s since the hit that was taken, but only 0.25 s since the last refused one. A refused
    // hit must therefore not start the window again.
    Seconds(0.25);
    EXPECT_TRUE(Hit(10)) << "the window reopened after 0.5 s";
    // Two hits of 10 were taken; the refused 500 and 10 left no trace.
    EXPECT_FLOAT_EQ(health->CurrentHp(), 80);
    health->Initialize(100, 0, -1);
    EXPECT_TRUE(health->CanBeDamaged());
    EXPECT_TRUE(Hit(10)) << "Initialize makes a unit hittable at once, mid-window";
    // Passes the end of the window cut short by Initialize as well as that of the one opened by
    // the hit just above.
    Seconds(1);
    EXPECT_TRUE(health->CanBeDamaged()) << "the earlier window's end changes nothing";
}

TEST_F(HealthTest, DeadUnitsRefuseHitsAndHeals) {
    health->Initialize(10, 0, -1);
    Hit(10);
    log.clear();
    EXPECT_FALSE(Hit(1));
    int heals = 0;
    health->OnHealed.Add([&](const Health::OnHealedEventArgs&) { ++heals; });
    // A heal must not bring a dead unit back, and it must not raise the event either.
    health->Heal(5);
    EXPECT_EQ(heals, 0);
    EXPECT_FLOAT_EQ(health->CurrentHp(), 0);
}

TEST_F(HealthTest, HealCapsAtTheMaximumAndReportsTheAmountAskedFor) {
    health->Initialize(100, 0, -1);
    Hit(30);
    float asked = 0, now = 0;
    health->OnHealed.Add([&](const Health::OnHealedEventArgs& a) {
        asked = a.HealAmount;
        now = a.CurrentHp;
    });
    // 70 + 50 would be 120: the hit points stop at 100, while the event still carries the 50 asked
    // for.
    health->Heal(50);
    EXPECT_FLOAT_EQ(asked, 50);
    EXPECT_FLOAT_EQ(now, 100);
}

TEST_F(HealthTest, LevelUpKeepsTheFractionAndNoNaNKeepsAUnitAlive) {
    health->Initialize(100, 0, -1);
    Hit(50);
    // Half of 100 becomes half of 150, so the unit gains 25 hit points and not the full 50 of the
    // new maximum.
    health->LevelUp(150);
    EXPECT_FLOAT_EQ(health->CurrentHp(), 75);
    EXPECT_FLOAT_EQ(health->MaxHp(), 150);

    health->Initialize(0, 0, -1);  // a level multiplier of 0
    // With a maximum of 0 the fraction would be 0 / 0, which is NaN. The unit is expected to come
    // out with full hit points instead.
    health->LevelUp(150);
    EXPECT_TRUE(std::isfinite(health->CurrentHp()));
    EXPECT_FLOAT_EQ(health->CurrentHp(), 150);
    EXPECT_TRUE(Hit(150)) << "and the unit can die";
    EXPECT_FALSE(health->IsAlive());

    health->Initialize(100, 0, -1);
    // Any ordering comparison with NaN is false, so hit points that became NaN would never test as
    // 0 or below and the unit could not die.
    EXPECT_TRUE(Hit(std::nanf(""))) << "a hit that is not a number";
    EXPECT_FALSE(health->IsAlive()) << "kills rather than leaving hit points that can never reach 0";
    EXPECT_FLOAT_EQ(health->CurrentHp(), 0);
}

TEST_F(HealthTest, HpBarBandsAndTheLateWhiteFill) {
    auto* bar = AqTest::Spawn(R"({"id": "bar", "name": "Bar", "components": [
        {"$type": "HpBar", "_bar": {"$ref": "bar"}, "_filler": {"$ref": "fill", "component": "Image"},
         "_whiteFiller": {"$ref": "white", "component": "Image"}, "_colors": ["#00FF00", "#FFFF00", "#FF8000", "#FF0000"]}],
        "children": [{"id": "fill", "name": "Fill", "components": [{"$type": "Image"}]},
                     {"id": "white", "name": "White", "components": [{"$type": "Image"}]}]})")
                    ->GetComponent<Game::Unit::Stats::HpBar>();
    struct Band {
        float fraction;
        Engine::Color color;
    };
    // The colours run from full to empty, and a limit belongs to the band above it: 0.6 is still
    // green and 0.59 yellow, 0.2 still orange and 0.19 red. The orange's 0.5019608 is hex 80, or
    // 128 / 255.
    for (Band b : {Band{0.19f, {1, 0, 0}}, Band{0.2f, {1, 0.5019608f, 0}}, Band{0.6f, {0, 1, 0}},
                   Band{0.59f, {1, 1, 0}}}) {
        bar->UpdateBar(b.fraction * 100, 100);
        EXPECT_NEAR(bar->filler()->GetColor().r, b.color.r, 1e-3) << b.fraction;
        EXPECT_NEAR(bar->filler()->GetColor().g, b.color.g, 1e-3) << b.fraction;
    }
    bar->UpdateBar(80, 100);
    Seconds(0.1);
    bar->UpdateBar(50, 100);
    // 0.31 s after the first update and 0.21 s after the second: the white fill has caught up with
    // 80 but not yet with 50. Each update keeps its own delay, and a later one does not cancel the
    // earlier.
    Seconds(0.21);
    EXPECT_FLOAT_EQ(bar->whiteFiller()->fillAmount(), 0.8f);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(bar->whiteFiller()->fillAmount(), 0.5f);
    bar->UpdateBar(0, 0);  // no maximum: an empty bar, not a NaN fill
    EXPECT_FLOAT_EQ(bar->filler()->fillAmount(), 0);
}

class ContactDamageTest : public AqTest::CombatTest {};

TEST_F(ContactDamageTest, OneHitPerCooldownWithTwoUnitsInside) {
    auto* first = SpawnHero({0, 0, 0});
    auto* second = SpawnHero({0.2f, 0, 0});
    // Placed between the two heroes so that both are within its touch at once.
    auto* slime = SpawnEnemy("Slime", {0.1f, 0, 0.3f});
    float reported = 0;
    int reports = 0;
    slime->contactDamage()->OnContactDamageHit.Add([&](float d) {
        reported += d;
        ++reports;
    });
    // The two are summed because the test does not fix which hero takes a given hit.
    float before = first->health()->CurrentHp() + second->health()->CurrentHp();
    // The cooldown belongs to the slime, not to each unit it touches: 3 hits of 8 make 24, where a
    // cooldown per hero would give 48.
    Seconds(3.05);
    float lost = before - first->health()->CurrentHp() - second->health()->CurrentHp();
    // A slime's 8 damage at level 0 in the first chapter, once a second whoever is inside.
    EXPECT_EQ(reports, 3);
    EXPECT_FLOAT_EQ(lost, 24);
    EXPECT_FLOAT_EQ(reported, 24);
}

// Every touch is reported with the slime's whole 8, whatever the hero's health made of it: the
// reports pay the villain and set its pace.
TEST_F(ContactDamageTest, EveryTouchIsReportedWithItsWholeDamageWhateverTheHealthMadeOfIt) {
    // Only the hit points lost differ between rows; the three reports of 8 are expected in every
    // one.
    struct Case {
        const char* name;
        float invulnerability, reduction, dodge;
        bool dead;
        int hpLost;  // over the three touches
    };
    const Case cases[] = {
        {"a plain touch", 0, 0, 0, false, 24},
        {"a reduced touch: 5 dealt, 8 reported", 0, 3, 0, false, 15},
        {"reduced to nothing", 0, 100, 0, false, 0},
        {"dodged", 0, 0, 1, false, 0},
        {"refused inside the window after the first", 10, 0, 0, false, 8},
        {"refused by a dead hero", 0, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per row, so that neither the old slime nor its cooldown carries over.
        TearDown();
        SetUp();
        auto* hero = SpawnHero({0, 0, 0}, c.invulnerability);
        hero->health()->Initialize(100, c.reduction, c.dodge);
        if (c.dead) {
            hero->health()->Damage(1e6f, {0, 0, 0}, false, true, -1, 0, false);
            hero->StopAllRoutines();  // the stand-in stays dead
        }
        auto* slime = SpawnEnemy("Slime", {0.1f, 0, 0.3f});  // its 1 s cooldown has 0.33 s left
        std::vector<float> reports;
        slime->contactDamage()->OnContactDamageHit.Add([&](float d) { reports.push_back(d); });
        // Noted after the dead row's lethal hit, so that row starts from 0 and loses nothing more.
        const float before = hero->health()->CurrentHp();
        // With 0.33 s left on the cooldown the touches come at about 0.33, 1.33 and 2.33 s, and
        // the next would be at 3.33 s. Reduced by 3 they take 3 × 5 = 15; with the 10 s window
        // only the first takes its 8.
        Seconds(2.5);
        EXPECT_EQ(reports, (std::vector<float>{8, 8, 8}));
        EXPECT_FLOAT_EQ(before - hero->health()->CurrentHp(), float(c.hpLost));
    }
}

// The cooldown's remainder carries over: at 1/60 s frames a 0.33 s cooldown elapses on frames 20, 40,
// 60, 80, 99, ... (every 19.8 frames), so hit N comes at about N × 0.33 s and not N × 20 frames.
TEST_F(ContactDamageTest, HitsKeepTheCooldownsPaceAndDoNotDriftByTheFrameRemainder) {
    auto* hero = SpawnHero({0, 0, 0});
    hero->health()->Initialize(1e6f, 0, 0);
    auto* touch = AqTest::Spawn(R"({"name": "Spikes", "layer": "Enemy", "components": [
        {"$type": "SphereCollider", "_isTrigger": true, "_radius": 0.5},
        {"$type": "ContactDamage", "_damageCoolDown": 0.33}]})")
                      ->GetComponent<ContactDamage>();
    touch->transform()->SetPosition({0, 0.9f, 0});
    std::vector<double> at;
    const double start = Engine::Time::timeAsDouble();
    // Subscribed before Initialize sets the damage, so the first hit cannot be missed.
    touch->OnContactDamageHit.Add([&](float) { at.push_back(Engine::Time::timeAsDouble() - start); });
    touch->Initialize(1);
    // 13.25 s in all. If every hit waited for 20 whole frames, the fortieth would come at 40 / 3 =
    // 13.33 s and be missing from the count.
    Seconds(40 * 0.33 + 0.05);
    // Fatal, as the times below are only worth comparing when every hit is there. The tolerance of
    // 0.045 s covers one frame plus one physics step, about 0.037 s, and stays constant over all
    // hits, so a growing delay fails.
    ASSERT_EQ(at.size(), 40u);
    // A hit waits for the first physics step (0.02 s) after the frame that armed it.
    for (size_t n = 1; n <= at.size(); ++n) EXPECT_NEAR(at[n - 1], double(n) * 0.33, 0.045) << "hit " << n;
}

}  // namespace
