#pragma once
#include "UI/InteractableButton/PointerListener.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace UI::InteractableButton {

/// The game's button: wraps a platform button and a pointer listener, plays the click sound and the
/// pressed animations, and locks itself for 0.2 s after each click, then raises OnClicked.
class InteractableButton : public Engine::Behaviour {
    AQ_COMPONENT(InteractableButton, Engine::Behaviour)
protected:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<PointerListener> _pointerListener;
    bool _playSounds = true;
    bool _animateClick = true;
    AQ_FIELDS(_button, _animator, _pointerListener, _playSounds, _animateClick)

public:
    static constexpr float DisabledButtonDuration = 0.2f;
    static constexpr int Normal = Engine::Animator::StringToHash("Normal");
    static constexpr int Selected = Engine::Animator::StringToHash("Selected");
    static constexpr int Pressed = Engine::Animator::StringToHash("Pressed");

    Engine::Event<InteractableButton*> OnClicked;

    void Awake() override;
    void OnEnable() override;

    virtual void OnButtonUp();
    virtual void OnButtonDown();
    virtual void OnClick();
    virtual void Enable();
    virtual void Disable();

    bool isEnabled() const { return _isEnabled; }
    Engine::Button* button() const { return _button.Get(); }

protected:
    void PlayPositiveSound();
    void ResetTriggers();
    bool _isEnabled = false;

private:
    Engine::Routine ReEnableAfterLock();
    bool lockPending_ = false;
    bool locking_ = false;
};

}  // namespace UI::InteractableButton
