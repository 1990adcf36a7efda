#include "UI/MainMenu/ReturnToMainMenu.h"

#include "Application/Data/Progression/NodeManager.h"
#include "Application/Sound/SoundManager.h"
#include "Application/Telemetry/LevelResult.h"
#include "Application/Utils/SceneLoader.h"
#include "Game/GameManager.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::ReturnToMainMenu)

namespace UI::MainMenu {

void ReturnToMainMenu::BackToMainMenu() {
    Game::GameManager* match = Game::GameManager::Instance();
    // A press after the match has ended, or a second press during the fade, would report and count the
    // match again.
    if (match && !match->EndMatchByLeaving()) return;
    if (auto* sounds = Application::Sound::SoundManager::Instance().Get())
        sounds->PlayMenuPlayGameButtonSound();
    auto* nodes = Application::Data::Progression::NodeManager::Instance().Get();
    auto level = nodes ? nodes->GetCurrentLevelData() : nullptr;
    if (match && level)
        match->SendGameEndAnalyticsEvent(*level, Application::Telemetry::LevelResult::Exit, -1);
    else
        Engine::Log::Warning("{0}: no match to report; leaving for the main menu", DebugName());
    StartRoutine(Application::Utils::SceneLoader::LoadMainMenu());
}

}  // namespace UI::MainMenu
