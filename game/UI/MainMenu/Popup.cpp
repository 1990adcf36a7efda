/*
 * Shows and hides a window by animator triggers and connects its close buttons only after a delay.
 * Show starts a routine that waits AnimationDuration and then subscribes the close button and the
 * background; a tap on either disconnects both and hides the window. _enableButtonsCoroutine holds
 * the pending wait, so a repeated Show can replace it.
 */
#include "UI/MainMenu/Popup.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::MainMenu::Popup)

namespace UI::MainMenu {

using InteractableButton::InteractableButton;

void Popup::Show() {
    if (auto* a = _animator.Get()) a->SetTrigger(ShowTrigger);
    EnableButtons();
}

void Popup::Hide() {
    if (auto* a = _animator.Get()) a->SetTrigger(HideTrigger);
}

void Popup::EnableButtons() {
    // A second Show during the wait restarts it, so two routines do not end up connecting the
    // buttons.
    if (_enableButtonsCoroutine) StopRoutine(_enableButtonsCoroutine);
    _enableButtonsCoroutine = {};
    // On an inactive object no wait is started, and the buttons are not connected by this call.
    if (!gameObject()->activeInHierarchy()) return;
    _enableButtonsCoroutine = StartRoutine(WaitAndSubscribeButtons());
}

void Popup::CloseButton_OnClick(InteractableButton*) {
    // Disconnected before hiding, so another tap during the hide animation does not trigger it
    // again.
    UnsubscribeButtons();
    Hide();
}

void Popup::SubscribeCloseButtons() {
    // A Show while the buttons are still connected must not connect them twice (one tap would then
    // run every handler twice).
    UnsubscribeCloseButtons();
    if (auto* b = _closeButton.Get()) b->OnClicked.Add(this, &Popup::CloseButton_OnClick);
    if (auto* b = _clickableBackground.Get()) {
        b->OnClicked.Add(this, &Popup::CloseButton_OnClick);
        // Buttons of this kind can lock themselves after a click, so the background is enabled
        // again for the next showing.
        b->Enable();
    }
}

void Popup::UnsubscribeCloseButtons() {
    if (auto* b = _closeButton.Get()) b->OnClicked.Remove(this, &Popup::CloseButton_OnClick);
    if (auto* b = _clickableBackground.Get()) b->OnClicked.Remove(this, &Popup::CloseButton_OnClick);
}

Engine::Routine Popup::WaitAndSubscribeButtons() {
    co_await Engine::WaitForSeconds(AnimationDuration);
    SubscribeCloseButtons();
}

void Popup::UnsubscribeButtons() {
    UnsubscribeCloseButtons();
}

}  // namespace UI::MainMenu
