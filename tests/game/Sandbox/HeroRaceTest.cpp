#include <gtest/gtest.h>

#include "Application/Data/Progression/NodeManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Sandbox/HeroRace.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

/// The computer heroes on every shipped map with the level's own quest (the tutorial's too): within the
/// first 20 s of play each one walks off, and between them they make progress on the quest. How fast
/// each profile completes each quest kind is measured by bench_herorace, not here.
class HeroRaceTest : public AqTest::EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeroRaceTest, TheComputerHeroesSetOffAndGetOnWithTheQuest) {
    Engine::Log::Capture log;
    rt().scenes().LoadSceneNow(0);
    auto level = Application::Data::Progression::NodeManager::Instance()->levels().at(size_t(GetParam()));
    SCOPED_TRACE(level->SceneTitle());
    Sandbox::HeroRace race(rt(), GetParam(), level->QuestData()->assetPath());
    ASSERT_TRUE(race.Start());
    auto* heroes = Game::Unit::Hero::HeroManager::Instance();
    ASSERT_EQ(heroes->NumberOfHeroes(), 4);
    std::vector<Engine::Vector3> starts;
    for (int i = 1; i < 4; ++i) starts.push_back(heroes->GetHero(i)->transform()->position());
    std::vector<float> farthest(3, 0.0f);  // from its start point
    while (race.PlaySeconds() < 20 && race.Step())
        for (int i = 1; i < 4; ++i)
            farthest[size_t(i - 1)] = std::max(
                farthest[size_t(i - 1)],
                Engine::Math::Distance(heroes->GetHero(i)->transform()->position(), starts[size_t(i - 1)]));
    int progress = 0;
    for (const auto& racer : race.Racers()) {
        SCOPED_TRACE(racer.profile);
        EXPECT_GT(farthest[size_t(racer.heroIndex - 1)], 2.0f) << "it set off";
        progress += racer.seconds >= 0 ? 100 : racer.stepIndex * 10 + racer.stepAmount;
    }
    EXPECT_GT(progress, 0);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u)
        << (log.Texts(Engine::Log::Level::Error).empty() ? "" : log.Texts(Engine::Log::Level::Error)[0]);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, HeroRaceTest, ::testing::Range(0, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Node" + std::to_string(info.param);
                         });

}  // namespace
