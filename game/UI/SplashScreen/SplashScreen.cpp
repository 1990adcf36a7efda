/*
 * Holds the player on the first scene for a set time, then lets one tap start the game. Update
 * counts the time and opens the gate; LoadGame, bound to the button in Awake, checks that gate and
 * the required managers before it picks the scene to load.
 */
#include "UI/SplashScreen/SplashScreen.h"

#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Application/Sound/SoundManager.h"
#include "Application/Utils/SceneLoader.h"
#include "UI/Fader/FaderManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::SplashScreen::SplashScreen)

namespace UI::SplashScreen {

void SplashScreen::Awake() {
    _canTapToStart = false;
    _isLoading = false;
    _timeToRemainInSplashScreenTimer = 0;
    if (auto* b = _tapToStartButton.Get())
        b->onClick.Add(this, &SplashScreen::LoadGame);
    else
        Engine::Log::Error("{0}: SplashScreen has no _tapToStartButton; taps cannot start the game",
                           gameObject()->DebugName());
}

void SplashScreen::Update() {
    // Once the gate is open the timer stops, so the prompt is triggered a single time.
    if (_canTapToStart) return;
    _timeToRemainInSplashScreenTimer += Engine::Time::deltaTime();
    // With the default of 1 second and frames of 0.4, the third frame opens the gate at 1.2.
    if (_timeToRemainInSplashScreenTimer >= _timeToRemainInSplashScreen) {
        _canTapToStart = true;
        if (auto* a = _tapToStartAnimator.Get()) a->SetTrigger(Show);
    }
}

void SplashScreen::LoadGame() {
    // The button is bound from the start, so early taps arrive here and are ignored.
    if (!_canTapToStart || _isLoading) return;
    // The managers live in this scene; a missing one is a broken scene: say which and do nothing,
    // rather than fault halfway into a load.
    auto* progression = Application::Data::Progression::ProgressionDataManager::Instance().Get();
    if (!progression || !UI::Fader::FaderManager::Instance()) {
        // If both are missing, ProgressionDataManager is the one named.
        Engine::Log::Error("The splash screen needs a {0} in its scene",
                           progression ? "FaderManager" : "ProgressionDataManager");
        return;
    }
    if (auto* sound = Application::Sound::SoundManager::Instance().Get())
        sound->PlayMenuPlayGameButtonSound();
    else
        Engine::Log::Warning("No SoundManager: the start sound does not play");
    // Set after the manager check, so a failed tap can be repeated, and before the routine starts,
    // so a second tap cannot start another load.
    _isLoading = true;
    if (progression->HasClearedTutorial())
        StartRoutine(Application::Utils::SceneLoader::LoadMainMenuWithoutLoading());
    else
        StartRoutine(Application::Utils::SceneLoader::LoadTutorial());
}

}  // namespace UI::SplashScreen
