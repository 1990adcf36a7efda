/*
 * Starts the first scene and follows the way out of it: the tap on the splash screen, the fade,
 * the loading screen and the scene loader's routines, plus the sound and music managers. The tests
 * start a loader routine on a component in the active scene, let time pass, and then look at the
 * active build index, the number of scenes, the fader's opacity and the log. A second fixture
 * writes its own build list, so that a build index can point at a file that does not exist.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Application/Data/Settings/SettingsDataManager.h"
#include "Application/Sound/MusicManager.h"
#include "Application/Sound/SoundManager.h"
#include "Application/Utils/SceneLoader.h"
#include "UI/Fader/FaderManager.h"
#include "UI/InteractableButton/InteractableButton.h"
#include "UI/SplashScreen/SplashScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Instantiate.h"
#include "support/EngineFixture.h"

using namespace Engine;
using UI::Fader::FaderManager;

namespace {

/// Somewhere to run routines on.
class RoutineRunner : public Behaviour {
    AQ_COMPONENT(RoutineRunner, Behaviour)
};

/// The shipped first scene: persistent managers, fader, splash screen.
class SplashTest : public AqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rt().scenes().LoadSceneNow(0);
        Frames(1);
    }
    UI::SplashScreen::SplashScreen* splash() { return FindObjectOfType<UI::SplashScreen::SplashScreen>(); }
    UI::Fader::Fader* fader() { return FaderManager::Instance()->fader(); }
    int ActiveBuildIndex() { return rt().scenes().GetActiveScene()->buildIndex(); }
    // The finger goes down and comes up in separate frames, so the game sees both steps and one
    // tap takes two frames.
    void TapScreen() {
        Vector2 centre(270, 480);
        rt().Get<Input>()->Queue({PlatformEvent::Kind::FingerDown, 0, centre});
        Frames(1);
        rt().Get<Input>()->Queue({PlatformEvent::Kind::FingerUp, 0, centre});
        Frames(1);
    }
    /// A helper object in the active scene to run loader routines on.
    Behaviour* Runner() { return GameObject::Create("Runner")->AddComponent<RoutineRunner>(); }
};

TEST_F(SplashTest, AnEarlyTapIsIgnoredAndManyLaterTapsStartOneLoad) {
    TapScreen();  // before the prompt comes up
    EXPECT_FALSE(splash()->isLoading());
    Seconds(1.3);
    EXPECT_TRUE(splash()->canTapToStart());
    EXPECT_FALSE(splash()->isLoading());  // the early tap was not remembered
    // Taken after the prompt is up, so the difference below counts only what the three taps play.
    int shots = rt().Get<AudioSystem>()->oneShotCount();
    TapScreen();
    TapScreen();
    TapScreen();
    EXPECT_EQ(rt().Get<AudioSystem>()->oneShotCount(), shots + 1);  // one start sound
    Seconds(1.0);
    EXPECT_EQ(ActiveBuildIndex(), Application::Utils::SceneLoader::ActionPhaseSceneIndex);
    // One load: the arena, and the tutorial's map that the arena brings in.
    ASSERT_EQ(rt().scenes().sceneCount(), 2);
    EXPECT_EQ(rt().scenes().GetSceneAt(0)->buildIndex(),
              Application::Utils::SceneLoader::ActionPhaseSceneIndex);
    // Index 3 is the tutorial's map, loaded on top of the arena, which stays the active scene.
    EXPECT_EQ(rt().scenes().GetSceneAt(1)->buildIndex(), 3);
}

TEST_F(SplashTest, TheTutorialFlagPicksTheSceneAndNeitherLoadShowsTheLoadingScreen) {
    // The uncleared case has to come first: preferences outlive a Restart(), so a flag once set
    // would still be there in the next round.
    for (bool cleared : {false, true}) {
        Restart();
        if (cleared) PlayerPrefs::SetInt("TutorialCleared", 1);
        rt().scenes().LoadSceneNow(0);
        Seconds(1.3);
        TapScreen();
        bool loadingSeen = false;
        // Looks in each of the 90 frames, because a loading screen that came and went would be
        // missed by a single check at the end.
        for (int i = 0; i < 90; ++i) {
            Frames(1);
            loadingSeen = loadingSeen || GameObject::Find("Loading") != nullptr;
        }
        EXPECT_FALSE(loadingSeen);
        EXPECT_EQ(ActiveBuildIndex(), cleared ? 1 : 2) << cleared;
    }
}

TEST_F(SplashTest, AWholeLoadFadesOutThenShowsTheLoadingScreenThenLoads) {
    Behaviour* runner = Runner();
    runner->StartRoutine(Application::Utils::SceneLoader::LoadMainMenu());
    std::vector<std::string> seen;
    // Ends as soon as the menu is active. The limit of 200 frames turns a load that never finishes
    // into a failed check and not an endless loop.
    for (int i = 0; i < 200 && ActiveBuildIndex() != 1; ++i) {
        // Opacity is asked first, so any frame in which the fader does not cover fully counts as
        // fading, whether or not a loading screen exists by then.
        std::string step = fader()->opacity() < 1        ? "fading"
                           : GameObject::Find("Loading") ? "loading"
                                                         : "opaque";
        // Notes a step only when it differs from the last one, so many frames of fading leave one
        // entry and the list shows the order of the phases.
        if (seen.empty() || seen.back() != step) seen.push_back(step);
        Frames(1);
    }
    EXPECT_EQ(ActiveBuildIndex(), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"fading", "opaque", "loading"}));
    // The new scene fades in after half the loading time; the loading screen goes first.
    Seconds(1.5);
    EXPECT_EQ(fader()->opacity(), 0.0f);
    EXPECT_EQ(GameObject::Find("Loading"), nullptr);
}

TEST_F(SplashTest, ARoutineWhoseOwnerDiesDuringTheFadeNeverLoads) {
    Behaviour* runner = Runner();
    runner->StartRoutine(Application::Utils::SceneLoader::LoadTutorial());
    // Enough for the fade to be under way and too short for it to end, so the owner dies while the
    // routine is still waiting.
    Frames(3);
    Destroy(runner->gameObject());
    Seconds(2.0);
    EXPECT_EQ(ActiveBuildIndex(), 0);
}

TEST_F(SplashTest, AnAdditiveLoadAnnouncesItsMapOnceTheMapIsActive) {
    using Application::Utils::SceneLoader;
    std::vector<bool> mapActiveAtNotice;
    // Records at the moment of the notice whether the map is loaded and its canvas can be found.
    // One entry is kept per notice, so an early notice shows as false and a repeated one as a
    // second entry.
    auto token = SceneLoader::OnSceneLoaded().Add([&] {
        Scene* map = rt().scenes().GetSceneByBuildIndex(1);
        mapActiveAtNotice.push_back(map && map->isLoaded() && GameObject::Find("MenuCanvas") != nullptr);
    });
    Runner()->StartRoutine(SceneLoader::LoadLevelAdditive(1));
    Seconds(0.5);
    // The event is static and the listener refers to a local vector, so it must be gone before the
    // test ends. The second load also needs the event to have no listener from here.
    SceneLoader::OnSceneLoaded().Remove(token);
    EXPECT_EQ(mapActiveAtNotice, std::vector<bool>{true});
    EXPECT_EQ(rt().scenes().sceneCount(), 2) << "added to the running scene, no fade";
    EXPECT_EQ(ActiveBuildIndex(), 0);

    // Nobody listening: the load still completes and nothing is raised.
    Log::Capture log;
    Runner()->StartRoutine(SceneLoader::LoadLevelAdditive(1));
    Seconds(0.5);
    // The running scene plus two copies of the map: loading the same index again adds another
    // scene and does not reuse the first.
    EXPECT_EQ(rt().scenes().sceneCount(), 3);
    EXPECT_EQ(mapActiveAtNotice.size(), 1u);
    EXPECT_EQ(log.Count(Log::Level::Error), 0u);
}

TEST_F(SplashTest, AMapThatCannotLoadFallsBackToTheMainMenu) {
    Log::Capture log;
    int raised = 0;
    auto token = Application::Utils::SceneLoader::OnSceneLoaded().Add([&] { ++raised; });
    Runner()->StartRoutine(Application::Utils::SceneLoader::LoadLevelAdditive(42));
    // Leaves time for the failed load and then for the whole fade and load of the main menu that
    // follows it.
    Seconds(3.0);
    Application::Utils::SceneLoader::OnSceneLoaded().Remove(token);
    // A failed map must not be announced, although a scene does get loaded in its place.
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(ActiveBuildIndex(), 1);
    EXPECT_GE(log.Count(Log::Level::Error, "going back to the main menu"), 1u);
}

TEST_F(SplashTest, AFadeTimeOfZeroJumpsWithoutNaN) {
    UI::Fader::Fader* f = fader();
    // The opacity is read with no frame in between, so a fade of zero length has to reach its end
    // value as soon as it starts. NaN compares unequal to everything, so the exact checks would
    // catch it.
    Runner()->StartRoutine(f->FadeOut(0));
    EXPECT_EQ(f->opacity(), 1.0f);
    Runner()->StartRoutine(f->FadeIn(0));
    EXPECT_EQ(f->opacity(), 0.0f);
}

TEST_F(SplashTest, ASecondFaderManagerRemovesItselfAndItsFader) {
    FaderManager* first = FaderManager::Instance().Get();
    // Cuts the manager's object out of the shipped scene file, so the second manager is a true
    // copy with its own fader as a child.
    auto copy = AssetDatabase::Current().LoadJson("scenes/Splash.json");
    Json faderJson;
    for (auto& o : copy["objects"])
        if (o.value("id", "") == "faderManager") faderJson = o;
    ASSERT_FALSE(faderJson.is_null());
    auto t = std::make_shared<Template>("inline", faderJson);
    GameObject* second = Instantiate(*t);
    Frames(2);
    EXPECT_EQ(FaderManager::Instance().Get(), first);
    // Only the component and the child are gone; the object that held them is still there to be
    // asked.
    EXPECT_EQ(second->GetComponent<FaderManager>(), nullptr);
    EXPECT_EQ(second->transform()->childCount(), 0);
    EXPECT_EQ(FindObjectsOfType<UI::Fader::Fader>(true).size(), 1u);
}

TEST_F(SplashTest, AFaderWithoutItsCanvasGroupLogsAndCountsAsOpaqueInsteadOfWaiting) {
    auto* bare = GameObject::Create("BareFader")->AddComponent<UI::Fader::Fader>();
    EXPECT_EQ(bare->opacity(), 1.0f);
    Log::Capture log;
    std::vector<std::string> ended;
    // A coroutine made from a lambda uses the captures stored in the lambda object, so it must
    // stay a named local that lives as long as the routine runs. Called on a temporary, it would
    // be left with dangling captures.
    auto fades = [&]() -> Routine {
        co_await bare->FadeOut(0.3f);
        ended.push_back("out");
        co_await bare->FadeIn(0.3f);
        ended.push_back("in");
    };
    Runner()->StartRoutine(fades());
    Frames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"out", "in"}))
        << "neither fade waits for an opacity that never moves";
    // One error for each fade. The opacity read at the top came before the capture and does not
    // count.
    EXPECT_EQ(log.Count(Log::Level::Error, "'BareFader': the fader has no _canvasGroup"), 2u);
}

TEST_F(SplashTest, SoundsSwitchedOffPlayNothing) {
    auto* sound = Application::Sound::SoundManager::Instance().Get();
    int before = rt().Get<AudioSystem>()->oneShotCount();
    sound->PlayMenuPositiveButtonSound();
    // Shows that the sound does play and is counted while sounds are on; without this the
    // unchanged count below would prove nothing.
    EXPECT_EQ(rt().Get<AudioSystem>()->oneShotCount(), before + 1);
    Application::Data::Settings::SettingsDataManager::Instance()->SaveSoundsOn(false);
    sound->PlayMenuPositiveButtonSound();
    sound->PlayHeroShootBowSound();
    EXPECT_EQ(rt().Get<AudioSystem>()->oneShotCount(), before + 1);
}

TEST_F(SplashTest, MusicFadesToSilenceAndAPlayDuringTheFadeWaitsForIt) {
    auto* music = Application::Sound::MusicManager::Instance().Get();
    auto* source = FindObjectOfType<AudioSource>();
    music->PlayMenuMusic();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.01f);
    music->FadeOutMusic();
    Seconds(0.35);
    EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_TRUE(source->isPlaying());  // faded to silence, not stopped
    EXPECT_FALSE(music->isVolumeGoingDown());
    // Starts the menu music again so that there is something to fade, then asks for the game music
    // in the same frame, while the fade has only begun.
    music->PlayMenuMusic();
    music->FadeOutMusic();
    music->PlayGameMusic();
    EXPECT_EQ(source->clip().name, "MenuMusic");  // waits for the fade
    Seconds(0.35);
    // Once the fade is over the waiting request takes effect: the clip changes and the volume is
    // back at 0.01.
    EXPECT_EQ(source->clip().name, "GameMusic");
    EXPECT_FLOAT_EQ(source->volume(), 0.01f);
    Application::Data::Settings::SettingsDataManager::Instance()->SaveMusicOn(false);
    // Stops what is still playing first, so the silence checked below shows that the new request
    // did not start anything.
    music->StopMusic();
    music->PlayMenuMusic();
    EXPECT_FALSE(source->isPlaying());
}

/// A first scene with the fader manager (tests/fixtures/loader) and a build list chosen per case, in a
/// copy of the fixture so that a case can leave a build index pointing at no file.
class FailedLoadTest : public AqTest::EngineTest {
protected:
    // The engine's set-up gets its content from here, so content_ must be filled before that
    // set-up runs.
    std::filesystem::path ContentRoot() const override { return content_; }
    // Left empty so that the base set-up does not run yet: the content folder does not exist until
    // Start() has made it, and Start() then runs the base set-up itself.
    void SetUp() override {}
    // Shuts the engine down before deleting the folder it was reading from. Start() also calls
    // this before its first run, when content_ is still empty, hence the check. The error code
    // keeps a failed delete from throwing.
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ec;
        if (!content_.empty()) std::filesystem::remove_all(content_, ec);
    }
    /// A new run whose build indices 1 and 2 are `menu` and `arena`, started on index 0.
    void Start(const std::string& menu, const std::string& arena) {
        // Ends the run of the case before and removes its folder, since one test calls Start()
        // several times.
        TearDown();
        content_ = AqTest::MakeTempDir("loader");
        std::filesystem::copy(AqTest::FixturesDir() / "loader", content_,
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(content_ / "settings");
        // With scenes/Menu.json and scenes/Missing.json the list reads Start, Menu, Missing for
        // indices 0, 1 and 2. The stream is a temporary, so the file is closed and complete before
        // the engine starts.
        std::ofstream(content_ / "settings" / "build.json")
            << R"({"scenes": ["scenes/Start.json", ")" << menu << R"(", ")" << arena << R"("]})";
        EngineTest::SetUp();
        rt().scenes().LoadSceneNow(0);
        Frames(1);
    }
    std::filesystem::path content_;
};

TEST_F(FailedLoadTest, AWholeLoadThatFailsGoesBackToTheMainMenuOrFadesBackIn) {
    using Application::Utils::SceneLoader;
    const std::string menu = "scenes/Menu.json", missing = "scenes/Missing.json";
    const std::string arenaFails = "build index 2 could not be loaded; going back to the main menu",
                      menuFails =
                          "main menu (build index 1) could not be loaded; staying in the current scene";
    struct Case {
        const char* name;
        // Holds the loader function uncalled, so the routine is made only after Start() has set up
        // the run it belongs to.
        std::function<Routine()> load;
        std::string menu, arena;
        int endsOn;
        std::vector<std::string> errors;
    };
    // Only the scene a case is about is missing. In the last case the fall-back fails too: the
    // arena's error comes first, then the menu's, and the game stays on index 0.
    const Case cases[] = {
        {"the arena fails: to the menu", SceneLoader::LoadChapter1Level1, menu, missing, 1, {arenaFails}},
        {"the tutorial fails: to the menu", SceneLoader::LoadTutorial, menu, missing, 1, {arenaFails}},
        {"the menu fails: back in the scene that asked",
         SceneLoader::LoadMainMenu,
         missing,
         menu,
         0,
         {menuFails}},
        {"both fail", SceneLoader::LoadChapter1Level1, missing, missing, 0, {arenaFails, menuFails}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.menu, c.arena);
        // Opened after Start(), so it counts only what this load logs and nothing from the set-up
        // or the case before.
        Log::Capture log;
        GameObject::Create("Runner")->AddComponent<RoutineRunner>()->StartRoutine(c.load());
        // Enough for the fade out, the failed load, the fall-back to the menu and the fade back
        // in, one after the other.
        Seconds(4);
        EXPECT_EQ(rt().scenes().GetActiveScene()->buildIndex(), c.endsOn);
        EXPECT_EQ(FaderManager::Instance()->fader()->opacity(), 0.0f) << "the screen is not left covered";
        EXPECT_EQ(GameObject::Find("Loading"), nullptr) << "nor the loading screen up";
        // Exactly once each, so a menu that cannot load must not send the loader round again to
        // try the menu once more.
        for (const std::string& e : c.errors) EXPECT_EQ(log.Count(Log::Level::Error, e), 1u) << e;
    }
}

}  // namespace
