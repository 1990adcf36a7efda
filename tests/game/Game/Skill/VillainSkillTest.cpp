/*
 * Covers the villain's skill progression: the tracker that gains skills, the enemy manager whose
 * four slots hold them, and the skill manager that draws what may be offered next. A gain passes
 * from the tracker into a slot, which fixes that kind's level and enemy amount, and a kind at its
 * maximum moves to the maxed list. The draws take the held and the maxed kinds as arguments, so
 * most draw tests pass the lists by hand and need no gains. The enemy manager is initialized
 * before the skill manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Exceptions.h"
#include "game/Game/Unit/VillainFixture.h"

namespace {

using Game::Skill::VillainSkillManager;
using Type = Application::Data::Skill::VillainSkillType;

class VillainSkillTest : public AqTest::VillainTest {
protected:
    void SetUp() override {
        VillainTest::SetUp();
        InitializeManager();
        skills->Initialize();
    }
    static bool Has(const std::vector<Type>& list, Type t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    }
    // Reduces the skills to their kinds, keeping order and repeats, so sizes and positions still
    // match the draw.
    static std::vector<Type> Kinds(const VillainSkillManager::SkillList& list) {
        std::vector<Type> out;
        for (const auto& s : list) out.push_back(s->Type());
        return out;
    }
};

// Gains in order: a new kind takes the first free slot (slots 2 to 4 start with one enemy), a held
// kind upgrades its slot, a kind at its maximum joins the maxed list, and a fifth kind has no slot.
TEST_F(VillainSkillTest, SkillChoiceTable) {
    struct Step {
        const char* kind;
        int slot;
        int slotLevel;  // as shown
        int amount;
        std::vector<Type> maxed;
    };
    manager->SetEnemyAmount(1, 2);  // the initial amount of slot 1
    // Each step acts on the state the earlier ones left. Crab is gained four times and stays in
    // slot 1 at levels 1, 2, 3 and 4; only the fourth gain puts it on the maxed list. Upgrades
    // change the level and leave the enemy amount as it was.
    const Step steps[] = {
        {"Crab", 1, 1, 2, {}}, {"Bat", 2, 1, 1, {}},
        {"Crab", 1, 2, 2, {}}, {"Slime", 3, 1, 1, {}},
        {"Bat", 2, 2, 1, {}},  {"Mushroom", 4, 1, 1, {}},
        {"Crab", 1, 3, 2, {}}, {"Crab", 1, 4, 2, {Type::Crab}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.kind) + " into slot " + std::to_string(s.slot));
        tracker->GainSkill(ShippedSkill(s.kind));
        EXPECT_EQ(manager->SlotData(s.slot)->Type(), ShippedSkill(s.kind)->Type());
        EXPECT_EQ(manager->GetSlotLevel(s.slot), s.slotLevel);
        EXPECT_EQ(manager->GetSlotAmount(s.slot), s.amount);
        EXPECT_EQ(tracker->MaxedOutSkills(), s.maxed);
    }
    // Crab is missing because it is maxed; the other three are held below their maximum.
    EXPECT_EQ(tracker->ActiveNonMaxedOutSkills(), (std::vector<Type>{Type::Slime, Type::Mushroom, Type::Bat}))
        << "in the progression's order, not the order of gain";
    // All four slots are taken by now, so a fifth kind has nowhere to go and the gain throws.
    EXPECT_THROW(tracker->GainSkill(ShippedSkill("Crocodile")), Engine::NotImplementedException) << "slot 0";
    // The levels follow the order of the argument: Bat was gained twice, Crocodile never, Crab
    // four times.
    EXPECT_EQ(
        tracker->SkillsCurrentLevels({ShippedSkill("Bat"), ShippedSkill("Crocodile"), ShippedSkill("Crab")}),
        (std::vector<int>{2, 0, 4}));
}

TEST_F(VillainSkillTest, AKindThatStacksOnceIsMaxedOnItsFirstGainAndKeepsItsSlot) {
    // The 1 is the skill's maximum, so level 1 is already the last one.
    tracker->GainSkill(Skill("Slime", "{}", 1));
    EXPECT_EQ(tracker->MaxedOutSkills(), std::vector<Type>{Type::Slime});
    EXPECT_TRUE(tracker->ActiveNonMaxedOutSkills().empty());
    EXPECT_EQ(manager->GetSlotByType(Type::Slime), 1);
    EXPECT_EQ(manager->PendingSkillChoicesToFinish(), 0);
}

TEST_F(VillainSkillTest, InitializeGainsOneKindOfTheLevelIntoSlotOneWithTheInitialAmount) {
    std::set<Type> firsts;
    // The manager is set up anew for each seed, which frees slot 1 again. Fixed seeds make the run
    // repeat exactly, so the set of first kinds does not vary between runs.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::InitState(seed);
        InitializeManager();
        tracker->Initialize();
        ASSERT_EQ(manager->GetSlotStatus(1), Game::Unit::Enemy::EnemySlotStatus::Enabled);
        EXPECT_EQ(manager->GetSlotAmount(1), 2);
        EXPECT_EQ(manager->GetFirstFreeSlot(), 2);
        firsts.insert(manager->SlotData(1)->Type());
    }
    EXPECT_EQ(firsts.size(), 5u) << "every kind of the level can come first";
}

// Draws over many seeds: never a maxed kind, only upgrades once the four slots are taken, nothing when
// all held kinds are maxed, and a new kind never one already held.
TEST_F(VillainSkillTest, DrawsKeepTheirRulesOverManySeeds) {
    // Two held kinds and one maxed kind fill three of the four slots, so one new kind still fits.
    // That leaves Slime, Crab, Mushroom and Crocodile to draw from.
    const std::vector<Type> held = {Type::Slime, Type::Crab};
    const std::vector<Type> maxed = {Type::Bat};
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Engine::Random::InitState(seed);
        auto any = Kinds(skills->GetRandomVillainSkills(2, held, maxed));
        ASSERT_EQ(any.size(), 2u);
        EXPECT_NE(any[0], any[1]);
        EXPECT_FALSE(Has(any, Type::Bat));
        // Neither held nor maxed kinds are new, so of the level's five only Mushroom and Crocodile
        // remain.
        auto fresh = Kinds(skills->GetRandomVillainNewSkill(held, maxed));
        ASSERT_EQ(fresh.size(), 1u);
        EXPECT_TRUE(fresh[0] == Type::Mushroom || fresh[0] == Type::Crocodile);
        // Three held and one maxed make four slots taken, so the three upgrades are the only
        // candidates and all of them must come.
        auto full =
            Kinds(skills->GetRandomVillainSkills(3, {Type::Slime, Type::Crab, Type::Mushroom}, maxed));
        EXPECT_EQ(full.size(), 3u);
        EXPECT_FALSE(Has(full, Type::Crocodile)) << "no free slot for a new kind";
    }
    EXPECT_TRUE(
        skills->GetRandomVillainSkills(1, {}, {Type::Slime, Type::Crab, Type::Bat, Type::Mushroom}).empty())
        << "every held kind maxed";
    // Crocodile is not held, but two held and two maxed kinds leave it no slot.
    EXPECT_TRUE(
        skills->GetRandomVillainNewSkill({Type::Slime, Type::Crab}, {Type::Bat, Type::Mushroom}).empty());
}

TEST_F(VillainSkillTest, ANewKindDrawLeavesTheTrackersMaxedListAlone) {
    tracker->GainSkill(Skill("Slime", "{}", 1));
    tracker->GainSkill(ShippedSkill("Bat"));
    // This must be a copy: the accessor returns the tracker's own list, and a reference would be
    // compared with itself.
    const std::vector<Type> before = villain->ActiveMaxedOutSkills();
    for (int i = 0; i < 5; ++i)
        skills->GetRandomVillainNewSkill(villain->ActiveNonMaxedOutSkills(), villain->ActiveMaxedOutSkills());
    EXPECT_EQ(villain->ActiveMaxedOutSkills(), before);
    EXPECT_EQ(&villain->ActiveMaxedOutSkills(), &tracker->MaxedOutSkills()) << "the tracker's own list";
}

TEST_F(VillainSkillTest, ADrawFromRepeatedCandidatesEnds) {
    auto slime = ShippedSkill("Slime");
    // Slime appears as the same asset twice and once more as a separately made skill, so repeats
    // have to be recognised by kind and not by object.
    const VillainSkillManager::SkillList repeated = {slime, slime, Skill("Slime"), ShippedSkill("Bat")};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Engine::Random::InitState(seed);
        // Three are asked for but only two kinds exist, so a loop waiting for a third would not
        // end.
        auto drawn = Kinds(VillainSkillManager::ChooseBetweenCandidates({}, 3, repeated));
        EXPECT_EQ(std::set<Type>(drawn.begin(), drawn.end()), (std::set<Type>{Type::Slime, Type::Bat}))
            << "two kinds to give: two entries";
    }
    // With both kinds ruled out by the first argument nothing is left, and the result is empty.
    EXPECT_TRUE(VillainSkillManager::ChooseBetweenCandidates({Type::Slime, Type::Bat}, 1, repeated).empty());
}

}  // namespace
