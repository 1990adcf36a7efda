/*
 * Starts the global fader's fade-in as a routine of this component, and does nothing without a
 * fader.
 */
#include "Sandbox/ScenePlaceholder.h"

#include "UI/Fader/FaderManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Sandbox::ScenePlaceholder)

namespace Sandbox {

void ScenePlaceholder::Start() {
    if (auto* fader = UI::Fader::FaderManager::Instance().Get()) StartRoutine(fader->FadeIn());
}

}  // namespace Sandbox
