/*
 * Checks the pooled dust puffs of the run particle manager: how many are prepared, how one plays
 * and returns, how the pool grows, and how a second release is refused. Puff stands in for the
 * code that uses the pool. It takes a particle, listens for its finish and activates it; the
 * particle's report then triggers the release, so tests only let time pass and read the counts.
 */
#include <gtest/gtest.h>

#include "Game/Vfx/Particle.h"
#include "Game/Vfx/ParticleSystemStopper.h"
#include "Game/Vfx/RunParticleManager.h"
#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/serialize/Instantiate.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using Game::Vfx::Particle;
using Game::Vfx::RunParticleManager;

class RunDustTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        AqTest::EngineTest::SetUp();
        AqTest::Spawn(R"({
            "name": "RunParticleManager", "id": "root",
            "components": [{"$type": "RunParticleManager", "_runParticles": {"$asset": "templates/Vfx/RunDust.json"},
                            "_runParticlesHolder": {"$ref": "holder"}}],
            "children": [{"id": "holder", "name": "RunParticles"}]})",
                      "arena");
        Frames(1);
        manager = RunParticleManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    /// The hero visuals' side of a puff's cycle: take, subscribe, place, initialise, activate; give it
    /// back when it reports.
    Particle* Puff() {
        Particle* p = manager->RunParticlePool().Get();
        // Subscribed before activation so that the report cannot be missed. The handler clears the
        // listeners before the release: a puff returned with its old listener would call it again
        // on the next play and be counted and released twice.
        p->OnParticleSystemFinished.Add([this](const Particle::OnParticleSystemFinishedEventArgs& args) {
            ++finished;
            args.Particle->OnParticleSystemFinished.Clear();
            manager->ReleaseBackToPool(args.Particle);
        });
        p->transform()->SetPosition({1, 0, 2});
        p->Initialize();
        p->gameObject()->SetActive(true);
        return p;
    }
    RunParticleManager* manager = nullptr;
    // Counts reports from all puffs together, so 21 puffs played once each give 21.
    int finished = 0;
};

TEST_F(RunDustTest, TwentyPuffsWaitInactiveUnderTheHolder) {
    auto& pool = manager->RunParticlePool();
    EXPECT_EQ(pool.CountAll(), 20);
    EXPECT_EQ(pool.CountInactive(), 20);
    Engine::Transform* holder = manager->transform()->Find("RunParticles");
    ASSERT_EQ(holder->childCount(), 20);
    for (Engine::Transform* t : holder->children()) EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST_F(RunDustTest, APuffPlaysReportsOnceAndGoesBackToThePool) {
    Particle* p = Puff();
    auto* system = p->GetComponentInChildren<Engine::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    Frames(1);
    EXPECT_GT(system->particleCount(), 0);
    Seconds(1.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(manager->RunParticlePool().CountInactive(), 20);

    // The puff is already inactive here, hence the true, which includes inactive objects in the
    // search.
    auto* stopper = p->GetComponentInChildren<Game::Vfx::ParticleSystemStopper>(true);
    EXPECT_EQ(stopper->OnParticleSystemStoppedCallback.ListenerCount(), 0u) << "the stop unsubscribed";

    // Reused (the pool hands out the last one returned): it subscribes once more and reports once more.
    ASSERT_EQ(Puff(), p);
    // One second is enough for a puff to play out and report.
    Seconds(1.0);
    EXPECT_EQ(finished, 2) << "one report per play, never two";
    EXPECT_EQ(stopper->OnParticleSystemStoppedCallback.ListenerCount(), 0u);
}

TEST_F(RunDustTest, TwentyOnePuffsAtOnceMakeATwentyFirstAndThePoolKeepsIt) {
    // The pool starts with 20 and none comes back during the loop, so the last Get finds it empty
    // and has to create one.
    for (int i = 0; i < 21; ++i) Puff();
    EXPECT_EQ(manager->RunParticlePool().CountAll(), 21);
    Seconds(1.0);
    EXPECT_EQ(finished, 21);
    // The extra puff is kept on return, not destroyed, so the pool now holds 21 for later use.
    EXPECT_EQ(manager->RunParticlePool().CountInactive(), 21);
}

TEST_F(RunDustTest, ReleasingAPuffTwiceIsRefusedAndChangesNothing) {
    Particle* p = manager->RunParticlePool().Get();
    manager->ReleaseBackToPool(p);
    Engine::Log::Capture capture;
    manager->ReleaseBackToPool(p);
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "already been released"), 1u);
    // Had the second release been accepted, the same puff would be listed twice and this would
    // read 21; two later takers could then be handed one object.
    EXPECT_EQ(manager->RunParticlePool().CountInactive(), 20);
    EXPECT_EQ(manager->RunParticlePool().CountAll(), 20);
    EXPECT_FALSE(p->gameObject()->activeSelf());
}

}  // namespace
