#pragma once
#include "Game/Unit/Hero/Input/InputSystem.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Hero::Input {

/// The player's input: the joystick's deflection, or zero inside the dead zone (not rescaled outside
/// it, so any deflection past it runs at full speed).
class VirtualJoystickInput : public InputSystem {
    AQ_COMPONENT(VirtualJoystickInput, InputSystem)
    float _joystickDeadzone = 0.1f;  ///< deflections of at most this length read as zero
    AQ_FIELDS(_joystickDeadzone)

public:
    Engine::Vector2 InputVector() const override;
    void SetDeadzone(float deadzone) { _joystickDeadzone = deadzone; }
};

}  // namespace Game::Unit::Hero::Input
