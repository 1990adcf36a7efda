/*
 * Gives skills to a hero's tracker and reads the effect from the projectile shooter it points to.
 * The tracker applies a gained skill to the shooter, counts it by type, lists it in order and
 * notes when its type has reached its maximum. Skills come from the data files, so the expected
 * numbers depend on those files together with the shooter's starting values. Initializing the
 * tracker empties its lists and takes the skills off the shooter.
 */
#include <gtest/gtest.h>

#include "Game/Unit/Hero/SkillTracker.h"
#include "engine/core/Log.h"
#include "engine/serialize/AssetDatabase.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using Application::Data::Skill::HeroSkillData;
using Application::Data::Skill::HeroSkillType;
using Game::Unit::Hero::SkillTracker;
using Game::Unit::Projectile::HeroProjectileShooter;

class SkillTrackerTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Fresh();
    }
    /// A new hero's shooter and tracker (the shooter keeps its multishot level and boosts for a match).
    void Fresh() {
        // Both components sit on one new object, and the fixture's pointers move to it; code that
        // reads the shooter through the fixture afterwards sees the new hero.
        auto* g =
            AqTest::Spawn(R"({"name": "Hero", "id": "hero", "components": [{"$type": "HeroProjectileShooter"},
            {"$type": "SkillTracker", "_projectileShooter": {"$ref": "hero", "component": "HeroProjectileShooter"}}]})");
        shooter = g->GetComponent<HeroProjectileShooter>();
        tracker = g->GetComponent<SkillTracker>();
        // The boosts are measured against these starting values: 10 for damage, 20 for speed, 0.05
        // for critical chance and 0.5 for critical damage.
        shooter->Initialize(10, 1, 20, 0.05f, 0.5f, 8, nullptr, 0);
        tracker->Initialize();
    }
    static std::shared_ptr<const HeroSkillData> Skill(const std::string& name) {
        return Engine::AssetDatabase::Current().Load<HeroSkillData>("data/Skills/Hero/" + name + ".json");
    }
    HeroProjectileShooter* shooter = nullptr;
    SkillTracker* tracker = nullptr;
};

TEST_F(SkillTrackerTest, EachSkillTypeSetsItsPartOfTheShooter) {
    // Shipped numbers: attack boost +25 %, speed boost +25 %, crit master +10 points chance / +30 points
    // damage, diagonal angles 30 and 60 degrees.
    struct Case {
        const char* skill;
        int times;
        std::function<bool()> state;
    };
    // The checks read the shooter pointer when they are called, not when the table is built, so
    // they follow the fresh hero made for their case. Where an angle is compared, the pair is
    // tested first, so the angle is not asked for before that pair exists.
    const Case cases[] = {
        {"FrontArrows", 1, [&] { return shooter->HasFrontArrows(); }},
        {"MultiShot", 1, [&] { return shooter->HasMultiShot() && shooter->MultiShotLevel() == 1; }},
        {"MultiShot", 2, [&] { return shooter->HasMultiShot() && shooter->MultiShotLevel() == 2; }},
        {"DiagonalArrows", 1,
         [&] {
             return shooter->HasDiagonalArrows(0) && !shooter->HasDiagonalArrows(1) &&
                    shooter->DiagonalArrowsAngle(0) == 30;
         }},
        {"DiagonalArrows", 2,
         [&] { return shooter->HasDiagonalArrows(1) && shooter->DiagonalArrowsAngle(1) == 60; }},
        {"SideArrows", 1, [&] { return shooter->HasSideArrows(); }},
        {"Ricochet", 1, [&] { return shooter->HasRicochet(); }},
        {"BouncyWalls", 1, [&] { return shooter->HasBouncyWalls(); }},
        // Boosts add fractions of the initial values: two boosts add 50 %, not 56 %.
        {"AttackBoost", 2, [&] { return shooter->ExtraSkillDamage() == 5.0f; }},
        {"AttackSpeedBoost", 2, [&] { return shooter->Speed() == 30.0f; }},
        {"CritMaster", 1,
         [&] {
             // 0.05 + 0.10 and 0.5 + 0.3 have no exact float form, hence the small tolerance; the
             // boost results are exact and are compared directly.
             return std::abs(shooter->CriticalChancePercentage() - 0.15f) < 1e-6f &&
                    std::abs(shooter->CriticalDamagePercentageMultiplier() - 0.8f) < 1e-6f;
         }},
    };
    for (const Case& c : cases) {
        Fresh();
        // Shows that the state comes from the gains below and was not there from the start.
        EXPECT_FALSE(c.state()) << c.skill << " before";
        for (int i = 0; i < c.times; ++i) tracker->GainSkill(Skill(c.skill));
        EXPECT_TRUE(c.state()) << c.skill << " x" << c.times;
        EXPECT_EQ(tracker->GainedSkills().size(), size_t(c.times));
    }
}

TEST_F(SkillTrackerTest, CountsMaxedOutTypesAndListsEveryGainInOrder) {
    auto ricochet = Skill("Ricochet");  // MaxStackAmount 1
    auto boost = Skill("AttackBoost");  // MaxStackAmount 3
    tracker->GainSkill(ricochet);
    EXPECT_EQ(tracker->MaxedOutSkills(), std::vector<HeroSkillType>{HeroSkillType::Ricochet});
    tracker->GainSkill(boost);
    tracker->GainSkill(boost);
    tracker->GainSkill(boost);
    tracker->GainSkill(boost);
    // Ricochet reaches its maximum of 1 with its first gain. The boost's first two gains add
    // nothing here, and its third and fourth add one entry each.
    EXPECT_EQ(tracker->MaxedOutSkills(),
              (std::vector<HeroSkillType>{HeroSkillType::Ricochet, HeroSkillType::AttackBoost,
                                          HeroSkillType::AttackBoost}))
        << "listed once for each gain at or past the maximum";
    ASSERT_EQ(tracker->GainedSkills().size(), 5u);
    // Compares pointers, so the list has to hold the same loaded skill object and not an equal
    // copy.
    EXPECT_EQ(tracker->GainedSkills()[0], ricochet);
    EXPECT_EQ(tracker->GainedSkills()[4], boost) << "duplicates stay";
    EXPECT_EQ(tracker->TimesGained(HeroSkillType::AttackBoost), 4);

    tracker->Initialize();
    EXPECT_TRUE(tracker->MaxedOutSkills().empty());
    EXPECT_TRUE(tracker->GainedSkills().empty());
    EXPECT_FALSE(shooter->HasRicochet()) << "a new match clears the shooter's skills";
}

TEST_F(SkillTrackerTest, AThirdDiagonalArrowsGainIsRefusedInsteadOfThrowing) {
    auto diagonal = Skill("DiagonalArrows");
    tracker->GainSkill(diagonal);
    tracker->GainSkill(diagonal);
    // Opened after the two accepted gains, so the count of warnings belongs to the third one
    // alone.
    Engine::Log::Capture log;
    EXPECT_NO_THROW(tracker->GainSkill(diagonal));
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "no more diagonal pairs"), 1u);
    // A refused gain leaves no trace: neither the count nor the list grows, and the second pair
    // keeps its angle.
    EXPECT_EQ(tracker->TimesGained(HeroSkillType::DiagonalArrows), 2);
    EXPECT_EQ(tracker->GainedSkills().size(), 2u);
    EXPECT_EQ(shooter->DiagonalArrowsAngle(1), 60);
}

}  // namespace
