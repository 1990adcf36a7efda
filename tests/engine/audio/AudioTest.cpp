#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class AudioTest : public AqTest::EngineTest {
protected:
    std::filesystem::path ContentRoot() const override { return AqTest::FixturesDir() / "audio"; }
};

TEST_F(AudioTest, RecipesGiveClipsOfTheirLengthWithSound) {
    AudioSystem* audio = rt().Get<AudioSystem>();
    const AudioClip* blip = audio->Find("Blip");
    ASSERT_NE(blip, nullptr);
    EXPECT_NEAR(blip->length(), 0.08f + 0.05f, 1e-4f);  // duration plus release
    const AudioClip* tune = audio->Find("Tune");
    ASSERT_NE(tune, nullptr);
    EXPECT_NEAR(tune->length(), 6 * 0.5f, 1e-4f);  // six beats at 120 per minute
    float peak = 0;
    for (float s : tune->samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    Log::Capture capture;
    EXPECT_EQ(audio->Find("Nope"), nullptr);
    EXPECT_EQ(audio->Find("Nope"), nullptr);
    EXPECT_EQ(capture.Count(Log::Level::Warning, "Nope"), 1u);
}

TEST_F(AudioTest, GainCurveKeepsQuietVolumesAudible) {
    EXPECT_EQ(AudioSystem::Gain(0), 0.0f);
    EXPECT_FLOAT_EQ(AudioSystem::Gain(1), 1.0f);
    float quiet = AudioSystem::Gain(0.01f);
    EXPECT_GT(quiet, 0.15f);  // about -13 dB, not -40 dB
    EXPECT_LT(quiet, 0.3f);
    EXPECT_LT(AudioSystem::Gain(0.1f), AudioSystem::Gain(0.5f));
}

TEST_F(AudioTest, SourcesPlayTheirClipToTheEndOrLoop) {
    GameObject* g = GameObject::Create("Music");
    auto* source = g->AddComponent<AudioSource>();
    source->SetClip({"Blip"});
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2);
    EXPECT_FALSE(source->isPlaying());
    source->SetLoop(true);
    source->Play();
    Seconds(1.0);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->SetVolume(3);
    EXPECT_EQ(source->volume(), 1.0f);
}

TEST_F(AudioTest, TheMixerPlaysOnTheDummyDriver) {
    AudioSystem* audio = rt().Get<AudioSystem>();
    if (!audio->OpenDevice()) GTEST_SKIP() << "no audio device (set SDL_AUDIODRIVER=dummy)";
    EXPECT_TRUE(audio->PlayOneShot({"Blip"}));
    EXPECT_EQ(audio->oneShotCount(), 1);
    GameObject* g = GameObject::Create("Music");
    auto* source = g->AddComponent<AudioSource>();
    source->SetClip({"Tune"});
    source->SetLoop(true);
    source->SetVolume(0.01f);
    source->Play();
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(audio->PlayOneShot({"Missing"}));
}

}  // namespace
