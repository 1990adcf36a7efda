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
    static std::set<HeroSkillType> Types(const std::vector<SkillManager::Skill>& skills) {
        std::set<HeroSkillType> types;
        for (auto& s : skills) types.insert(s->HeroSkillType());
        return types;
    }
};

TEST_F(SkillManagerTest, DrawsDistinctSkillsUpToTheMaximum) {
    SkillManager* skills = Pool({"FrontArrows", "Ricochet", "AttackBoost"});
    auto all = skills->GetRandomSkills(5, {});
    EXPECT_EQ(Types(all), (std::set<HeroSkillType>{HeroSkillType::FrontArrows, HeroSkillType::Ricochet,
                                                   HeroSkillType::AttackBoost}));
    for (int i = 0; i < 20; ++i) {
        auto two = skills->GetRandomSkills(2, {});
        EXPECT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
    }
    auto some = skills->GetRandomSkills(3, {HeroSkillType::Ricochet, HeroSkillType::CritMaster});
    EXPECT_EQ(Types(some), (std::set<HeroSkillType>{HeroSkillType::FrontArrows, HeroSkillType::AttackBoost}))
        << "excluded types are never drawn, also when the pool lacks one of them";
}

TEST_F(SkillManagerTest, NothingToDrawReturnsAnEmptyListWithoutDrawing) {
    SkillManager* skills = Pool({"FrontArrows"});
    SkillManager* empty = Pool({});
    for (auto draw : {std::function<size_t()>([&] { return skills->GetRandomSkills(0, {}).size(); }),
                      std::function<size_t()>([&] { return empty->GetRandomSkills(3, {}).size(); }),
                      std::function<size_t()>(
                          [&] { return skills->GetRandomSkills(2, {HeroSkillType::FrontArrows}).size(); })}) {
        Engine::Random::InitState(7);
        EXPECT_EQ(draw(), 0u);
        const uint32_t next = Engine::Random::NextUInt();
        Engine::Random::InitState(7);
        EXPECT_EQ(next, Engine::Random::NextUInt()) << "no number was drawn";
    }
}

TEST_F(SkillManagerTest, APoolListingASkillTwiceIsReportedAndTheDrawStillEnds) {
    Engine::Log::Capture log;
    SkillManager* skills = Pool({"Ricochet", "Ricochet", "SideArrows"});
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "a second time"), 1u);
    auto drawn = skills->GetRandomSkills(3, {});
    EXPECT_EQ(drawn.size(), 2u) << "two distinct skills are all there is";
}

}  // namespace
