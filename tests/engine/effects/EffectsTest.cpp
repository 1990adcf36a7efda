/*
 * Configures particle systems from JSON while they are inactive, activates them and steps frames
 * to check emission, ageing, pausing and the stop notice; a trail is tested by moving its object.
 * At 60 frames a second, frame counts stand for times, so each expectation follows from a rate, a
 * lifetime or a spacing. StopCounter sits on the same object as the particle system and counts the
 * notices it receives.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/serialize/Codec.h"
#include "support/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::Json;
using Engine::ParticleSystem;

class StopCounter : public Engine::Behaviour {
    AQ_COMPONENT(StopCounter, Engine::Behaviour)
public:
    int stops = 0;
    std::function<void()> onStop;
    void OnParticleSystemStopped() override {
        ++stops;
        if (onStop) onStop();
    }
};

class EffectsTest : public AqTest::EngineTest {
protected:
    /// A system configured from JSON, as content would; inactive until the test activates it.
    ParticleSystem* System(const char* fields) {
        GameObject* g = GameObject::Create("Puff");
        // Activation starts the playing, so the object is switched off before the component is
        // added. Otherwise the system would start with default fields instead of those from the
        // JSON.
        g->SetActive(false);
        auto* ps = g->AddComponent<ParticleSystem>();
        // Points at the counter of the latest system made; a second call in one test replaces it.
        counter = g->AddComponent<StopCounter>();
        Engine::Serial::ReadContext ctx("test");
        Engine::Serial::ReadFields(Json::parse(fields), *ps, ctx);
        return ps;
    }
    StopCounter* counter = nullptr;
};

TEST_F(EffectsTest, OneShotBurstPlaysOnActivationAndReportsItsStopOnce) {
    ParticleSystem* ps =
        System(R"({"_duration": 0.1, "_rateOverTime": 0, "_bursts": [{"Time": 0, "Count": 5}],
                                    "_startLifetime": [0.5, 0.5], "_stopAction": "Callback"})");
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);
    // 29 frames are about 0.48 s, just short of the 0.5 s lifetime; two more pass it. The system
    // counts as stopped only when its last particle is gone, well after its 0.1 s duration.
    Frames(28);
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(counter->stops, 1);
    Frames(30);
    EXPECT_EQ(counter->stops, 1) << "one notice per play";

    // Switching the object off and on starts a fresh play, so the burst and its notice happen a
    // second time.
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    Frames(40);
    EXPECT_EQ(counter->stops, 2) << "a reused puff plays and reports again";
}

TEST_F(EffectsTest, RateEmitsOverTheCycleUpToTheCapAndGravityPulls) {
    ParticleSystem* ps = System(R"({"_looping": true, "_rateOverTime": 60, "_startLifetime": [100, 100],
                                    "_startSpeed": [0, 0], "_gravityModifier": 1, "_maxParticles": 90})");
    ps->gameObject()->SetActive(true);
    // With a lifetime of 100 s no particle dies here, so the count is purely what was emitted: 60
    // a second for one second.
    Frames(60);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
    const auto& first = ps->particles().front();
    // The first particle has fallen for almost a second, so its speed is close to 9.81; the 0.2
    // allows for about one frame less.
    EXPECT_NEAR(first.velocity.y, -9.81f, 0.2f);
    Frames(60);
    // Two seconds at this rate would make 120 particles.
    EXPECT_EQ(ps->particleCount(), 90) << "capped at _maxParticles";
    EXPECT_EQ(Engine::EffectsSystem::Find()->particleCount(), 90u);
}

TEST_F(EffectsTest, PauseFreezesStopLetsParticlesFinishAndDeactivationClearsSilently) {
    ParticleSystem* ps = System(R"({"_looping": true, "_rateOverTime": 30, "_startLifetime": [0.5, 0.5],
                                    "_stopAction": "Callback"})");
    ps->gameObject()->SetActive(true);
    Frames(20);
    // About ten particles, the oldest a third of a second old, so none has died yet.
    int alive = ps->particleCount();
    ps->Pause();
    // A full second is twice the lifetime: if ages went on during the pause, all of them would be
    // gone.
    Frames(60);
    EXPECT_EQ(ps->particleCount(), alive);
    EXPECT_TRUE(ps->isPaused());
    ps->Play();
    // Play leaves the pause and Stop ends the emission. The particles then age out, and the notice
    // comes after the last of them.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    Frames(5);
    EXPECT_GT(ps->particleCount(), 0) << "living particles finish";
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(counter->stops, 1);

    ps->Play();
    Frames(10);
    // Switching off clears the particles at once, without waiting for a frame and without a
    // notice.
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(10);
    EXPECT_EQ(counter->stops, 1) << "no notice for a deactivated system";
}

TEST_F(EffectsTest, SizeAndColourFollowTheParticleAge) {
    ParticleSystem* ps =
        System(R"({"_rateOverTime": 0, "_bursts": [{"Time": 0, "Count": 1}], "_startLifetime": [1, 1],
                                    "_startSize": [2, 2], "_startColor": "#FF8000",
                                    "_sizeOverLifetime": [[0, 1], [1, 0]],
                                    "_colorOverLifetime": [{"Time": 0, "Value": [1, 1, 1, 1]}, {"Time": 1, "Value": [1, 1, 1, 0]}]})");
    ps->gameObject()->SetActive(true);
    Frames(30);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    // With a lifetime of 1 s, age equals the fraction of life used. The size curve falls from 1 to
    // 0, so halfway the start size of 2 has become about 1.
    EXPECT_NEAR(ps->SizeOf(p), 2.0f * (1.0f - p.age), 0.02f);
    Engine::Color c = ps->ColorOf(p);
    EXPECT_NEAR(c.r, 1.0f, 1e-6f);
    // The green part of the start colour is hex 80, or 128 of 255, and the white in the lifetime
    // gradient leaves it unchanged. Only alpha fades.
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-3f);
    EXPECT_NEAR(c.a, 1.0f - p.age, 0.02f);
}

TEST_F(EffectsTest, TrailDropsPointsAsItMovesAndForgetsOldOnes) {
    GameObject* g = GameObject::Create("Arrow");
    auto* trail = g->AddComponent<Engine::TrailRenderer>();
    // Ten steps end at 0.45 m. Four whole gaps of 0.1 m fit in that, which makes five points with
    // the first.
    for (int i = 0; i < 10; ++i) {
        g->transform()->SetPosition({0.05f * float(i), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 5) << "one point per 0.1 m";
    Frames(40);  // standing still for longer than the trail's 0.5 s
    ASSERT_EQ(trail->positionCount(), 1) << "only the point where it stands";
    EXPECT_NEAR(trail->GetPosition(0).x, 0.45f, 1e-6f);
    // Clearing comes before the jump, so the trail begins anew at x = 5 instead of joining it to
    // 0.45.
    trail->Clear();
    g->transform()->SetPosition({5, 0, 0});
    Frames(1);
    ASSERT_EQ(trail->positionCount(), 1) << "cleared: no streak from the old place";
    EXPECT_EQ(trail->GetPosition(0), Engine::Vector3(5, 0, 0));
}

}  // namespace
