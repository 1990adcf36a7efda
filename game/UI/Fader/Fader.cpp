#include "UI/Fader/Fader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::Fader::Fader)

namespace UI::Fader {

float Fader::opacity() const {
    // Without its canvas group the fader draws nothing; the screen counts as covered.
    return _canvasGroup ? _canvasGroup->alpha() : 1.0f;
}

void Fader::SetOpacity(float value) {
    if (_canvasGroup) _canvasGroup->SetAlpha(value);
}

bool Fader::HasCanvasGroup() const {
    if (_canvasGroup) return true;
    Engine::Log::Error("{0}: the fader has no _canvasGroup; the fade is skipped", gameObject()->DebugName());
    return false;
}

void Fader::FadeOutImmediate() {
    SetOpacity(1);
}

// A fade time of 0 or less jumps to the end (frame time / 0 would make the opacity infinite or NaN).
Engine::Routine Fader::FadeOut(float time) {
    if (!HasCanvasGroup()) co_return;
    while (opacity() < 1.0f) {
        SetOpacity(time > 0 ? opacity() + Engine::Time::deltaTime() / time : 1.0f);
        co_await Engine::NextFrame();
    }
}

Engine::Routine Fader::FadeIn(float time) {
    if (!HasCanvasGroup()) co_return;
    while (opacity() > 0.0f) {
        SetOpacity(time > 0 ? opacity() - Engine::Time::deltaTime() / time : 0.0f);
        co_await Engine::NextFrame();
    }
}

Engine::Routine Fader::Restart() {
    if (auto* loading = _loadingObject.Get()) loading->SetActive(false);
    co_await Engine::NextFrame();
}

Engine::Routine Fader::DoLoading() {
    if (auto* loading = _loadingObject.Get()) loading->SetActive(true);
    co_await Engine::NextFrame();
}

}  // namespace UI::Fader
