/*
 * Shows and hides a panel by switching its whole object, and starts the load of the main menu at
 * most once.
 */
#include "UI/Panel.h"

#include "Application/Utils/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::Panel)

namespace UI {

void Panel::Show() {
    gameObject()->SetActive(true);
}

void Panel::Hide() {
    gameObject()->SetActive(false);
}

void Panel::Exit() {
    if (_isLoading) return;
    if (!gameObject()->activeInHierarchy()) {
        Engine::Log::Warning("{0}: a hidden panel cannot leave for the main menu", DebugName());
        return;
    }
    // Set only after the visibility check, so a refused call does not block a later one.
    _isLoading = true;
    StartRoutine(Application::Utils::SceneLoader::LoadMainMenu());
}

}  // namespace UI
