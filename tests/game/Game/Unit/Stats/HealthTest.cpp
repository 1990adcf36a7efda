#include <gtest/gtest.h>

#include <cmath>

#include "Game/Unit/Stats/ContactDamage.h"
#include "Game/Unit/Stats/Health.h"
#include "Game/Unit/Stats/HpBar.h"
#include "game/Game/Unit/CombatFixture.h"
#include "support/Spawn.h"

namespace {

using Game::Unit::Stats::ContactDamage;
using Game::Unit::Stats::Health;

class HealthTest : public AqTest::EngineTest {
protected:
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
    static std::string Num(float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", v);
        return b;
    }
    bool Hit(float amount, bool ignoresDefense = false, int damager = 2) {
        return health->Damage(amount, {1, 0, 0}, false, ignoresDefense, damager, 0, false);
    }
    Health* health = nullptr;
    std::string log;
};

TEST_F(HealthTest, DamageTable) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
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
    Seconds(0.3);
    EXPECT_FALSE(Hit(10));
    Seconds(0.25);
    EXPECT_TRUE(Hit(10)) << "the window reopened after 0.5 s";
    EXPECT_FLOAT_EQ(health->CurrentHp(), 80);
    health->Initialize(100, 0, -1);
    EXPECT_TRUE(health->CanBeDamaged());
    EXPECT_TRUE(Hit(10)) << "Initialize makes a unit hittable at once, mid-window";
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
    health->Heal(50);
    EXPECT_FLOAT_EQ(asked, 50);
    EXPECT_FLOAT_EQ(now, 100);
}

TEST_F(HealthTest, LevelUpKeepsTheFractionAndNoNaNKeepsAUnitAlive) {
    health->Initialize(100, 0, -1);
    Hit(50);
    health->LevelUp(150);
    EXPECT_FLOAT_EQ(health->CurrentHp(), 75);
    EXPECT_FLOAT_EQ(health->MaxHp(), 150);

    health->Initialize(0, 0, -1);  // a level multiplier of 0
    health->LevelUp(150);
    EXPECT_TRUE(std::isfinite(health->CurrentHp()));
    EXPECT_FLOAT_EQ(health->CurrentHp(), 150);
    EXPECT_TRUE(Hit(150)) << "and the unit can die";
    EXPECT_FALSE(health->IsAlive());

    health->Initialize(100, 0, -1);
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
    for (Band b : {Band{0.19f, {1, 0, 0}}, Band{0.2f, {1, 0.5019608f, 0}}, Band{0.6f, {0, 1, 0}},
                   Band{0.59f, {1, 1, 0}}}) {
        bar->UpdateBar(b.fraction * 100, 100);
        EXPECT_NEAR(bar->filler()->GetColor().r, b.color.r, 1e-3) << b.fraction;
        EXPECT_NEAR(bar->filler()->GetColor().g, b.color.g, 1e-3) << b.fraction;
    }
    bar->UpdateBar(80, 100);
    Seconds(0.1);
    bar->UpdateBar(50, 100);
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
    auto* slime = SpawnEnemy("Slime", {0.1f, 0, 0.3f});
    float reported = 0;
    int reports = 0;
    slime->contactDamage()->OnContactDamageHit.Add([&](float d) {
        reported += d;
        ++reports;
    });
    float before = first->health()->CurrentHp() + second->health()->CurrentHp();
    Seconds(3.05);
    float lost = before - first->health()->CurrentHp() - second->health()->CurrentHp();
    // A slime's 8 damage at level 0 in the first chapter, once a second whoever is inside.
    EXPECT_EQ(reports, 3);
    EXPECT_FLOAT_EQ(lost, 24);
    EXPECT_FLOAT_EQ(reported, 24);
}

TEST_F(ContactDamageTest, RefusedOrDodgedTouchesAreNotReported) {
    auto* hero = SpawnHero({0, 0, 0}, /*invulnerability=*/10);
    auto* slime = SpawnEnemy("Slime", {0.1f, 0, 0.3f});
    int reports = 0;
    slime->contactDamage()->OnContactDamageHit.Add([&](float) { ++reports; });
    Seconds(3.05);
    EXPECT_EQ(reports, 1) << "the first touch lands; the later ones fall inside the hero's window";
    hero->health()->Initialize(100, 0, 1);  // dodges everything
    Seconds(2.05);
    EXPECT_EQ(reports, 1);
}

TEST_F(ContactDamageTest, AReportCarriesTheTouchsDamageAndAFullyReducedTouchNone) {
    auto* hero = SpawnHero({0, 0, 0});
    auto* slime = SpawnEnemy("Slime", {0.1f, 0, 0.3f});
    std::vector<float> reports;
    slime->contactDamage()->OnContactDamageHit.Add([&](float d) { reports.push_back(d); });
    Seconds(0.5);  // half-way between two armings of the 1 s cooldown
    struct Case {
        const char* name;
        float reduction;
        std::vector<float> reports;
        float hpLost;
    };
    const Case cases[] = {
        {"a reduced touch reports the slime's 8, not the 5 it dealt", 3, {8}, 5},
        {"a touch reduced to nothing pays nothing", 100, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->health()->Initialize(100, c.reduction, 0);
        reports.clear();
        Seconds(1);
        EXPECT_EQ(reports, c.reports);
        EXPECT_FLOAT_EQ(100 - hero->health()->CurrentHp(), c.hpLost);
    }
}

}  // namespace
