#include "UI/Fader/Fader.h"

#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::Fader::Fader)

namespace UI::Fader {

float Fader::opacity() const {
    return _canvasGroup ? _canvasGroup->alpha() : 0.0f;
}

void Fader::SetOpacity(float value) {
    if (_canvasGroup) _canvasGroup->SetAlpha(value);
}

void Fader::FadeOutImmediate() {
    SetOpacity(1);
}

// A fade time of 0 or less jumps to the end (frame time / 0 would make the opacity infinite or NaN).
Engine::Routine Fader::FadeOut(float time) {
    while (opacity() < 1.0f) {
        SetOpacity(time > 0 ? opacity() + Engine::Time::deltaTime() / time : 1.0f);
        co_await Engine::NextFrame();
    }
}

Engine::Routine Fader::FadeIn(float time) {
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
