#pragma once
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"

namespace UI::SplashScreen {

/// The first scene's controller: after a set time the tap-to-start prompt comes up; the first tap
/// after that plays a sound and loads the main menu (tutorial cleared) or the tutorial's arena.
class SplashScreen : public Engine::Behaviour {
    AQ_COMPONENT(SplashScreen, Engine::Behaviour)
    float _timeToRemainInSplashScreen = 1.0f;  ///< seconds before a tap is accepted
    Engine::Ref<Engine::Animator> _tapToStartAnimator;
    Engine::Ref<Engine::Button> _tapToStartButton;  ///< covers the screen
    AQ_FIELDS(_timeToRemainInSplashScreen, _tapToStartAnimator, _tapToStartButton)

public:
    static constexpr int Show = Engine::Animator::StringToHash("Show");

    void Awake() override;
    void Update() override;
    /// The tap handler.
    void LoadGame();
    bool canTapToStart() const { return _canTapToStart; }
    bool isLoading() const { return _isLoading; }

private:
    float _timeToRemainInSplashScreenTimer = 0;
    bool _canTapToStart = false;
    bool _isLoading = false;
};

}  // namespace UI::SplashScreen
