#pragma once
#include "Application/Utils/PersistentManager.h"
#include "UI/Fader/Fader.h"

namespace UI::Fader {

/// The run's one fader (a persistent manager): the fade-out before a scene load, the loading screen
/// and the fade-in after it, as routines that callers wait for.
class FaderManager : public Application::Utils::PersistentManager<FaderManager> {
    AQ_COMPONENT(FaderManager, Application::Utils::PersistentManager<FaderManager>)
    Engine::Ref<Fader> _fader;
    float _fadeInTime = 0.4f;   ///< seconds
    float _fadeOutTime = 0.4f;  ///< seconds
    float _loadingTime = 1.0f;  ///< seconds, half before the load and half after it
    AQ_FIELDS(_fader, _fadeInTime, _fadeOutTime, _loadingTime)

public:
    static constexpr float LoadingTimePercentageInAppear = 0.5f;

    void Start() override;
    void OnDestroy() override;

    Engine::Routine FadeOut();
    Engine::Routine ShowLoadingScreen();
    Engine::Routine FadeIn();
    Fader* fader() const { return _fader.Get(); }
};

}  // namespace UI::Fader
