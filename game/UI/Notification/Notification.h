#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Text.h"

namespace UI::Notification {

/// One pop-up message: shows itself, waits, plays its hide animation, and destroys itself when that
/// animation's end event arrives.
class Notification : public Engine::Behaviour {
    AQ_COMPONENT(Notification, Engine::Behaviour)
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Text> _text;  ///< rich-text colour tags are honoured
    AQ_FIELDS(_animator, _text)
    AQ_METHODS(OnNotificationAnimationEnded)
public:
    static constexpr int ShowTrigger = Engine::Animator::StringToHash("Show");
    static constexpr int HideTrigger = Engine::Animator::StringToHash("Hide");

    /// Sets the text and the "Show" trigger, then hides after `notificationDuration` seconds.
    void Show(const std::string& text, float notificationDuration);
    /// Sets the "Hide" trigger.
    void Hide();
    /// The hide animation's end event: destroys the notification.
    void OnNotificationAnimationEnded();

    const Engine::Text* text() const { return _text.Get(); }

private:
    Engine::Routine HideAfter(float seconds);
};

}  // namespace UI::Notification
