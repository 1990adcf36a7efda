/*
 * Tests how SkillManager draws random hero skills from its pool, with a maximum count and a list
 * of excluded types. Each test spawns a manager whose pool is filled from shipped skill assets,
 * draws from it, and compares the types as sets because the order of a draw is random. Rules that
 * must hold for any draw are checked over repeated draws, while the test for empty draws reseeds
 * the shared generator to see whether it was touched.
 */
#include <gtest/gtest.h>

#include <set>

#include "Game/Skill/SkillManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using Application::Data::Skill::HeroSkillType;
using Game::Skill::SkillManager;

class SkillManagerTest : public AqTest::EngineTest {
protected:
    // Builds the pool as JSON asset references, so a name must match a shipped file: "Ricochet"
    // becomes data/Skills/Hero/Ricochet.json. No names give an empty list, and a repeated name is
    // kept.
    SkillManager* Pool(const std::vector<std::string>& skills) {
        std::string list;
        for (const auto& s : skills)
            list +=
                std::string(list.empty() ? "" : ", ") + R"({"$asset": "data/Skills/Hero/)" + s + R"(.json"})";
        return AqTest::Spawn(
                   R"({"name": "Skills", "components": [{"$type": "SkillManager", "_availableSkills": [)" +
                   list + "]}]}")
            ->GetComponent<SkillManager>();
    }
    // A set drops repeats, so comparing its size with the size of the draw tells whether the
    // skills were distinct.
    static std::set<HeroSkillType> Types(const std::vector<SkillManager::Skill>& skills) {
        std::set<HeroSkillType> types;
        for (auto& s : skills) types.insert(s->HeroSkillType());
        return types;
    }
};

TEST_F(SkillManagerTest, DrawsDistinctSkillsUpToTheMaximum) {
    SkillManager* skills = Pool({"FrontArrows", "Ricochet", "AttackBoost"});
    // Asking for 5 from a pool of 3 gives the whole pool, not an error or repeats.
    auto all = skills->GetRandomSkills(5, {});
    EXPECT_EQ(Types(all), (std::set<HeroSkillType>{HeroSkillType::FrontArrows, HeroSkillType::Ricochet,
                                                   HeroSkillType::AttackBoost}));
    // A single draw could be distinct by luck, hence the repeats.
    for (int i = 0; i < 20; ++i) {
        auto two = skills->GetRandomSkills(2, {});
        EXPECT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
    }
}

// Every exclusion lowers the count, also one naming a type the pool lacks; excluded types never come.
TEST_F(SkillManagerTest, ExclusionsLowerTheCountWhetherOrNotThePoolHoldsThem) {
    using T = HeroSkillType;
    SkillManager* skills = Pool({"FrontArrows", "Ricochet", "AttackBoost"});
    struct Case {
        const char* name;
        int max;
        std::vector<T> excluded;
        size_t count;
        std::set<T> allowed;
    };
    // The count is the smaller of the maximum and the pool size less the exclusions. One held
    // exclusion gives min(5, 3 - 1) = 2; one lacking with a maximum of 1 gives min(1, 3 - 1) = 1.
    // In the last case 3 - 3 = 0, although no skill of the pool is itself excluded.
    const Case cases[] = {
        {"one held, one lacking: 3 − 2",
         3,
         {T::Ricochet, T::CritMaster},
         1,
         {T::FrontArrows, T::AttackBoost}},
        {"two lacking: 3 − 2",
         5,
         {T::CritMaster, T::SideArrows},
         1,
         {T::FrontArrows, T::Ricochet, T::AttackBoost}},
        {"one lacking, the maximum is lower",
         1,
         {T::MultiShot},
         1,
         {T::FrontArrows, T::Ricochet, T::AttackBoost}},
        {"one held: both others", 5, {T::FrontArrows}, 2, {T::Ricochet, T::AttackBoost}},
        {"as many exclusions as skills", 3, {T::CritMaster, T::SideArrows, T::MultiShot}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int draw = 0; draw < 10; ++draw) {
            auto got = skills->GetRandomSkills(c.max, c.excluded);
            // A wrong count ends the test here, before the types are looked at.
            ASSERT_EQ(got.size(), c.count);
            auto types = Types(got);
            EXPECT_EQ(types.size(), got.size()) << "distinct";
            for (T t : types) EXPECT_TRUE(c.allowed.count(t)) << int(t);
        }
    }
}

TEST_F(SkillManagerTest, NothingToDrawReturnsAnEmptyListWithoutDrawing) {
    SkillManager* skills = Pool({"FrontArrows"});
    SkillManager* empty = Pool({});
    // Three ways to have nothing to draw: a maximum of 0, an empty pool, and a pool whose only
    // skill is excluded. They are kept as functions so that each runs after the reseeding below.
    for (auto draw : {std::function<size_t()>([&] { return skills->GetRandomSkills(0, {}).size(); }),
                      std::function<size_t()>([&] { return empty->GetRandomSkills(3, {}).size(); }),
                      std::function<size_t()>(
                          [&] { return skills->GetRandomSkills(2, {HeroSkillType::FrontArrows}).size(); })}) {
        Engine::Random::InitState(7);
        EXPECT_EQ(draw(), 0u);
        // Had the draw used a number, this would be the second one after seed 7 and would differ
        // from the first one taken below.
        const uint32_t next = Engine::Random::NextUInt();
        Engine::Random::InitState(7);
        EXPECT_EQ(next, Engine::Random::NextUInt()) << "no number was drawn";
    }
}

TEST_F(SkillManagerTest, APoolListingASkillTwiceIsReportedAndTheDrawStillEnds) {
    // The capture must stand before the pool is spawned, because the repeat is reported while the
    // manager is being set up.
    Engine::Log::Capture log;
    SkillManager* skills = Pool({"Ricochet", "Ricochet", "SideArrows"});
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "a second time"), 1u);
    // The list has three entries but only two distinct skills, so a draw that insisted on three
    // would never finish.
    auto drawn = skills->GetRandomSkills(3, {});
    EXPECT_EQ(drawn.size(), 2u) << "two distinct skills are all there is";
}

}  // namespace
