/*
 * Turns each accepted message into its own Notification object, which then times its own hiding.
 * Awake publishes the instance that callers reach through Instance.
 */
#include "UI/Notification/NotificationManager.h"

#include "UI/Notification/Notification.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::Notification::NotificationManager)

namespace UI::Notification {

void NotificationManager::Awake() {
    instance_ = this;
    // Messages are dropped until Enable is called.
    _isEnabled = false;
}

void NotificationManager::ShowNotification(const std::string& message) {
    if (!_isEnabled) return;
    auto* notification =
        Engine::Instantiate<Notification>(_notificationMessagePrefab, _notificationMessageHolder.Get());
    if (notification) notification->Show(message, _notificationDuration);
}

}  // namespace UI::Notification
