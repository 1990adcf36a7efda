/*
 * Runs scene changes as coroutines that poll an asynchronous load once per frame. The whole-scene
 * entry points differ only in the index and loading-screen flag they hand to LoadWhole, which
 * covers the screen before loading and, on success, returns with it still covered, so the new
 * scene has to fade in. The additive path leaves the fader alone and announces completion through
 * one shared event. When either path fails it falls back to the main menu, and a failing main menu
 * ends the chain by fading in where it stands.
 */
#include "Application/Utils/SceneLoader.h"

#include "UI/Fader/FaderManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace Application::Utils {

// The event is a function-local static, so it is built on first use and the same object serves
// every subscriber and every load.
Engine::Event<>& SceneLoader::OnSceneLoaded() {
    static Engine::Event<> event;
    return event;
}

Engine::Routine SceneLoader::LoadWhole(int buildIndex, bool loadingScreen) {
    co_await UI::Fader::FaderManager::Instance()->FadeOut();
    if (loadingScreen) co_await UI::Fader::FaderManager::Instance()->ShowLoadingScreen();
    auto op = Engine::Runtime::Current().scenes().LoadSceneAsync(buildIndex, Engine::LoadSceneMode::Single);
    // A null operation skips the wait and lands in the error handling below. Checking failed() as
    // well as isDone() keeps a failed load from being polled forever.
    if (op)
        while (!op->isDone() && !op->failed()) co_await Engine::NextFrame();
    if (op && op->isDone()) co_return;
    // The old scenes are still there behind the cover: never leave the screen faded out for good.
    if (buildIndex != MainMenuSceneIndex) {
        Engine::Log::Error("The scene with build index {0} could not be loaded; going back to the main menu",
                           buildIndex);
        // This nests at most once: the inner call carries MainMenuSceneIndex and so cannot enter
        // this branch again.
        co_await LoadMainMenu();
        co_return;
    }
    Engine::Log::Error("The main menu (build index {0}) could not be loaded; staying in the current scene",
                       buildIndex);
    co_await UI::Fader::FaderManager::Instance()->FadeIn();
}

Engine::Routine SceneLoader::LoadMainMenu() {
    return LoadWhole(MainMenuSceneIndex, true);
}
Engine::Routine SceneLoader::LoadMainMenuWithoutLoading() {
    return LoadWhole(MainMenuSceneIndex, false);
}
Engine::Routine SceneLoader::LoadChapter1Level1() {
    return LoadWhole(ActionPhaseSceneIndex, true);
}
Engine::Routine SceneLoader::LoadTutorial() {
    return LoadWhole(ActionPhaseSceneIndex, false);
}

Engine::Routine SceneLoader::LoadLevelAdditive(int levelIndex) {
    auto op = Engine::Runtime::Current().scenes().LoadSceneAsync(levelIndex, Engine::LoadSceneMode::Additive);
    if (op) {
        // The handler captures nothing, so it does not depend on this routine's frame still
        // existing when the load completes.
        op->completed.Add([](Engine::AsyncOperation*) {
            if (OnSceneLoaded().HasListeners()) OnSceneLoaded().Invoke();
        });
        op->allowSceneActivation = true;
        while (!op->isDone() && !op->failed()) co_await Engine::NextFrame();
        if (op->isDone()) co_return;
    }
    Engine::Log::Error("The level map with build index {0} could not be loaded; going back to the main menu",
                       levelIndex);
    co_await LoadMainMenu();
}

}  // namespace Application::Utils
