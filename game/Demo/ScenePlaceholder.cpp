/*
 * Uncovers the screen when the scene starts, and does nothing if no fader manager is alive.
 */
#include "Demo/ScenePlaceholder.h"

#include "UI/Fader/FaderManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Demo::ScenePlaceholder)

namespace Demo {

void ScenePlaceholder::Start() {
    if (auto* fader = UI::Fader::FaderManager::Instance().Get()) StartRoutine(fader->FadeIn());
}

}  // namespace Demo
