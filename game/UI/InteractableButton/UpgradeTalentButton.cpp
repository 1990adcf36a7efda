/*
 * Replaces the base button's timed lock with one that lasts until Enable is called, and keeps the
 * image colour in step with the state.
 */
#include "UI/InteractableButton/UpgradeTalentButton.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::InteractableButton::UpgradeTalentButton)

namespace UI::InteractableButton {

void UpgradeTalentButton::Enable() {
    InteractableButton::Enable();
    // Set even when the base call returned early because the button was already enabled.
    if (auto* i = _buttonImage.Get()) i->SetColor(_onColor);
}

void UpgradeTalentButton::Disable() {
    InteractableButton::Disable();
    if (auto* i = _buttonImage.Get()) i->SetColor(_offColor);
}

void UpgradeTalentButton::OnClick() {
    if (!_isEnabled) return;
    if (_playSounds) PlayPositiveSound();
    if (_animateClick) {
        if (auto* a = _animator.Get()) {
            a->ResetTrigger(Pressed);
            a->SetTrigger(Pressed);
        }
    }
    // Comes before the event, so a listener that calls Enable at once leaves the button enabled.
    // No re-enable routine is started.
    Disable();
    OnClicked.Invoke(this);
}

}  // namespace UI::InteractableButton
