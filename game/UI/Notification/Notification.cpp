/*
 * Shows one message and then removes it in two stages: a timed routine triggers the hide
 * animation, and that animation's end event destroys the object.
 */
#include "UI/Notification/Notification.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::Notification::Notification)

namespace UI::Notification {

void Notification::Show(const std::string& text, float notificationDuration) {
    _text->SetText(text);
    _animator->SetTrigger(ShowTrigger);
    StartRoutine(HideAfter(notificationDuration));
}

void Notification::Hide() {
    _animator->SetTrigger(HideTrigger);
}

void Notification::OnNotificationAnimationEnded() {
    // Destroying here rather than in Hide lets the hide animation play out.
    Engine::Destroy(gameObject());
}

Engine::Routine Notification::HideAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    Hide();
}

}  // namespace UI::Notification
