#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/serialize/Template.h"

namespace UI::Notification {

/// Makes one notification per message, as a child of the holder, while enabled (during play of a
/// match outside the tutorial); messages sent while disabled are dropped, not queued.
class NotificationManager : public Engine::Behaviour {
    AQ_COMPONENT(NotificationManager, Engine::Behaviour)
    Engine::TemplateRef _notificationMessagePrefab;             ///< a Notification
    Engine::Ref<Engine::Transform> _notificationMessageHolder;  ///< parent of every message
    float _notificationDuration = 2.0f;                         ///< seconds before a message starts hiding
    AQ_FIELDS(_notificationMessagePrefab, _notificationMessageHolder, _notificationDuration)
public:
    static NotificationManager* Instance() { return instance_.Get(); }
    void Awake() override;

    void ShowNotification(const std::string& message);
    void Enable() { _isEnabled = true; }
    void Disable() { _isEnabled = false; }
    bool isEnabled() const { return _isEnabled; }

private:
    bool _isEnabled = false;
    static inline Engine::Ref<NotificationManager> instance_;
};

}  // namespace UI::Notification
