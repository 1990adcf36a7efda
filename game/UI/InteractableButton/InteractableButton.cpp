/*
 * Handles presses for the game's buttons. While enabled, the button listens to the platform button
 * and the pointer listener; Enable and Disable add and remove those handlers as a pair, guarded by
 * _isEnabled. A click gives its sound and animation, disables the button, starts the timed
 * re-enable and raises OnClicked last. lockPending_ records that a re-enable is still owed, and
 * whoever clears it first settles the matter.
 */
#include "UI/InteractableButton/InteractableButton.h"

#include "Application/Sound/SoundManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::InteractableButton::InteractableButton)

namespace UI::InteractableButton {

void InteractableButton::Awake() {
    Enable();
    transform()->SetLocalScale({1, 1, 1});
}

void InteractableButton::OnEnable() {
    // The lock's routine ends with its object: a button switched off during its lock would otherwise
    // stay disabled for good.
    if (lockPending_) {
        lockPending_ = false;
        Enable();
    }
}

void InteractableButton::PlayPositiveSound() {
    if (auto* sound = Application::Sound::SoundManager::Instance().Get())
        sound->PlayMenuPositiveButtonSound();
}

void InteractableButton::ResetTriggers() {
    // Clears all three triggers, so that the one the caller sets next is not competing with an
    // earlier one.
    if (auto* a = _animator.Get()) {
        a->ResetTrigger(Normal);
        a->ResetTrigger(Selected);
        a->ResetTrigger(Pressed);
    }
}

void InteractableButton::Enable() {
    // Makes repeated calls harmless: without it a second Enable would add the handlers again and
    // one click would be handled twice.
    if (_isEnabled) return;
    if (auto* b = _button.Get()) {
        b->SetInteractable(true);
        b->onClick.Add(this, &InteractableButton::OnClick);
    }
    if (auto* p = _pointerListener.Get()) {
        p->OnButtonDown.Add(this, &InteractableButton::OnButtonDown);
        p->OnButtonUp.Add(this, &InteractableButton::OnButtonUp);
    }
    _isEnabled = true;
}

void InteractableButton::Disable() {
    // A Disable from outside during the lock wins over the lock's re-enable.
    if (!locking_) lockPending_ = false;
    if (!_isEnabled) return;
    if (auto* b = _button.Get()) {
        b->SetInteractable(false);
        b->onClick.Remove(this, &InteractableButton::OnClick);
    }
    if (auto* p = _pointerListener.Get()) {
        p->OnButtonDown.Remove(this, &InteractableButton::OnButtonDown);
        p->OnButtonUp.Remove(this, &InteractableButton::OnButtonUp);
    }
    _isEnabled = false;
}

void InteractableButton::OnButtonDown() {
    if (!_isEnabled || !_animateClick) return;
    ResetTriggers();
    if (auto* a = _animator.Get()) a->SetTrigger(Selected);
}

void InteractableButton::OnButtonUp() {
    // A release that arrives after the click has disabled the button stops here, so Normal does
    // not replace the Pressed trigger.
    if (!_isEnabled || !_animateClick) return;
    ResetTriggers();
    if (auto* a = _animator.Get()) a->SetTrigger(Normal);
}

void InteractableButton::OnClick() {
    if (!_isEnabled) return;
    if (_playSounds) PlayPositiveSound();
    if (_animateClick) {
        ResetTriggers();
        if (auto* a = _animator.Get()) a->SetTrigger(Pressed);
    }
    locking_ = true;
    Disable();
    locking_ = false;
    lockPending_ = true;
    StartRoutine(ReEnableAfterLock());
    // Raised once the lock is in place, so a listener has the last word: if it calls Disable,
    // lockPending_ is cleared and the button stays off after the 0.2 s.
    OnClicked.Invoke(this);
}

Engine::Routine InteractableButton::ReEnableAfterLock() {
    co_await Engine::WaitForSeconds(DisabledButtonDuration);
    // The lock was already settled during the wait, by an outside Disable or by OnEnable, so there
    // is nothing left to undo.
    if (!lockPending_) co_return;
    lockPending_ = false;
    Enable();
}

}  // namespace UI::InteractableButton
