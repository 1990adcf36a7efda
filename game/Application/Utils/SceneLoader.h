#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Application::Utils {

/// Every scene change: routines that fade out through the fader, optionally show the loading screen,
/// then load a scene by build index. The caller starts them on one of its own components.
class SceneLoader {
public:
    static constexpr int MainMenuSceneIndex = 1;
    static constexpr int ActionPhaseSceneIndex = 2;

    /// Raised when an additive level load has completed (the map scene is active).
    static Engine::Event<>& OnSceneLoaded();

    /// A whole-scene load that fails is logged and goes back to the main menu; when the main menu itself
    /// fails, the screen fades back in on the scene that asked.
    static Engine::Routine LoadMainMenu();
    static Engine::Routine LoadMainMenuWithoutLoading();
    static Engine::Routine LoadChapter1Level1();
    static Engine::Routine LoadTutorial();
    /// Loads a level's map additively, without a fade. A map that cannot load is logged and the run
    /// goes back to the main menu instead of staying faded out.
    static Engine::Routine LoadLevelAdditive(int levelIndex);

private:
    static Engine::Routine LoadWhole(int buildIndex, bool loadingScreen);
};

}  // namespace Application::Utils
