/*
 * Sequences the fader's steps around a scene load, each routine waiting for one step before it
 * starts the next. The fades and the loading screen all begin with Restart, which hides any
 * loading screen still shown.
 */
#include "UI/Fader/FaderManager.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::Fader::FaderManager)

namespace UI::Fader {

void FaderManager::Start() {
    if (auto* f = _fader.Get()) f->gameObject()->SetActive(true);
}

void FaderManager::OnDestroy() {
    // A duplicate manager removes itself; its own fader would otherwise stay as a second cover.
    if (Instance().Get() == this) return;
    if (Fader* f = _fader.Get(); f && f->transform()->IsChildOf(transform()))
        Engine::Destroy(f->gameObject());
}

Engine::Routine FaderManager::FadeOut() {
    co_await _fader->Restart();
    co_await _fader->FadeOut(_fadeOutTime);
}

Engine::Routine FaderManager::ShowLoadingScreen() {
    co_await _fader->Restart();
    co_await _fader->DoLoading();
    co_await Engine::WaitForSeconds(_loadingTime * LoadingTimePercentageInAppear);
}

Engine::Routine FaderManager::FadeIn() {
    // The second half of the loading time passes before the cover starts to clear: 0.5 seconds
    // with the default of 1.
    co_await Engine::WaitForSeconds(_loadingTime * LoadingTimePercentageInAppear);
    co_await _fader->Restart();
    co_await _fader->FadeIn(_fadeInTime);
}

}  // namespace UI::Fader
