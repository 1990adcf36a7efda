#pragma once
#include "UI/InteractableButton/InteractableButton.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace UI::MainMenu {

/// A menu window shown and hidden through its animation ("Show", "Hide"), closed from its close button
/// or a tap on its background. Its buttons are connected only AnimationDuration after Show, so a tap
/// meant for what was under the window does not close it at once.
class Popup : public Engine::Behaviour {
    AQ_COMPONENT(Popup, Engine::Behaviour)
protected:
    Engine::Ref<Engine::Animator> _animator;  ///< the window's show and hide animation
    Engine::Ref<InteractableButton::InteractableButton> _closeButton;
    Engine::Ref<InteractableButton::InteractableButton> _clickableBackground;
    AQ_FIELDS(_animator, _closeButton, _clickableBackground)

public:
    static constexpr int ShowTrigger = Engine::Animator::StringToHash("Show");
    static constexpr int HideTrigger = Engine::Animator::StringToHash("Hide");
    /// Seconds between Show and the buttons being connected.
    static constexpr float AnimationDuration = 0.2f;

    void Show();
    /// Plays the hide animation; the buttons stay as they are.
    void Hide();
    /// (Re)starts the wait that connects the buttons.
    void EnableButtons();
    void CloseButton_OnClick(InteractableButton::InteractableButton* button);

protected:
    /// Waits AnimationDuration, then connects the buttons (once, however often it ran).
    virtual Engine::Routine WaitAndSubscribeButtons();
    virtual void UnsubscribeButtons();
    /// The close button and the background's part of connecting and disconnecting.
    void SubscribeCloseButtons();
    void UnsubscribeCloseButtons();

private:
    Engine::RoutineHandle _enableButtonsCoroutine;
};

}  // namespace UI::MainMenu
