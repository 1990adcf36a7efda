#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace Game::Unit::Hero::Input {

/// The joystick's artwork: the base (this object's rectangle, whose width sets the stick's reach) and
/// the knob, a child placed relative to the base's centre. The base must be anchored at the lower-left
/// corner of a screen canvas with its pivot at its centre, so that its anchored position times the
/// canvas scale is its screen position.
class JoystickVisuals : public Engine::Behaviour {
    AQ_COMPONENT(JoystickVisuals, Engine::Behaviour)
    Engine::Ref<Engine::RectTransform> _handle;  ///< the knob
    AQ_FIELDS(_handle)

public:
    Engine::RectTransform* Base() const;
    Engine::RectTransform* Handle() const { return _handle.Get(); }
    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
    bool IsShown() const { return gameObject()->activeSelf(); }
};

}  // namespace Game::Unit::Hero::Input
