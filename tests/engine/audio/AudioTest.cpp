/*
 * Checks the audio engine from recipe text to playback. The tests on AudioTest use a runtime over
 * the audio fixture folder, look up clips by name, then drive sources and one-shots by advancing
 * frames. The last test writes its own content instead and starts a fresh runtime for each bad
 * recipe, expecting a ContentError when the clip is looked up. Most of this needs no sound device;
 * the mixer test skips itself when none opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Exceptions.h"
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
    // The loudest sample has to pass 0.1, which rules out a silent clip, and stay within 1, the
    // full scale of a float sample.
    for (float s : tune->samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    Log::Capture capture;
    // The capture must exist before the first lookup. Two misses of the same name may log just one
    // warning, so a sound missing from content can't flood the log when played often.
    EXPECT_EQ(audio->Find("Nope"), nullptr);
    EXPECT_EQ(audio->Find("Nope"), nullptr);
    EXPECT_EQ(capture.Count(Log::Level::Warning, "Nope"), 1u);
}

TEST_F(AudioTest, GainCurveKeepsQuietVolumesAudible) {
    EXPECT_EQ(AudioSystem::Gain(0), 0.0f);
    EXPECT_FLOAT_EQ(AudioSystem::Gain(1), 1.0f);
    // In decibels the bounds are 20*log10(0.15) = -16.5 and 20*log10(0.3) = -10.5, while a linear
    // gain of 0.01 would give -40 and fail.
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
    // Blip lasts 0.13 s, so 0.2 s runs past its end. The looped run below lasts 1 s, over seven
    // lengths, and must still be playing.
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

// A clip is synthesised whole on its first play: a recipe with a negative or endless time, a level out
// of range or a length past ten minutes would fill memory or divide by nothing there. It is refused when
// the recipes are read, naming the file and the field.
TEST(AudioContent, RecipesOutsideWhatCanBeSynthesisedAreRefusedNamingTheField) {
    struct Case {
        const char* recipe;
        const char* error;
    };
    // A limit can also be broken by fields that are each in range: start 400 and duration 300 both
    // pass the 0 to 600 check, but the sound would end at 700 s.
    const Case cases[] = {
        {R"({"parts": [{"duration": -1}]})",
         "/X/parts/0/duration: expected a number from 0 to 600, found -1"},
        {R"({"parts": [{"duration": 1e30}]})", "/X/parts/0/duration: expected a number from 0 to 600"},
        {R"({"parts": [{}, {"start": -0.5}]})", "/X/parts/1/start: expected a number from 0 to 600"},
        {R"({"parts": [{"release": 1e9}]})", "/X/parts/0/release"},
        {R"({"parts": [{"sustain": 2}]})", "/X/parts/0/sustain: expected a number from 0 to 1, found 2"},
        {R"({"parts": [{"from": -440}]})", "/X/parts/0/from"},
        {R"({"parts": [{"volume": -1}]})", "/X/parts/0/volume"},
        {R"({"parts": [{}], "volume": 1e20})", "/X/volume"},
        {R"({"tracks": [{"tempo": 0, "notes": "C4"}]})",
         "/X/tracks/0/tempo: expected a number from 1 to 1000"},
        {R"({"tracks": [{"notes": "C4:1e9"}]})", "/X: a sound lasts at most 600 s"},
        {R"({"parts": [{"start": 400, "duration": 300}]})", "/X: a sound lasts at most 600 s"},
    };
    AqTest::ScratchContent content;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        content.Write("sounds/test.json", std::string(R"({"X": )") + c.recipe + "}");
        // Starting stands outside the try, so a ContentError thrown here would fail the test. The
        // refusal has to come from the lookup below.
        auto runtime = content.Start();
        try {
            runtime->Get<AudioSystem>()->Find("X");
            ADD_FAILURE() << "the recipe was taken";
        } catch (const Engine::ContentError& e) {
            // rfind with position 0 matches at the very start or not at all, so the message must
            // begin with the file and field but may go on after the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(std::string("sounds/test.json: ") + c.error, 0), 0u)
                << e.what();
        }
    }
}

}  // namespace
