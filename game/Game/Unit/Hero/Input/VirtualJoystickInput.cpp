/*
 * Passes on the current joystick's deflection, or zero when there is no joystick.
 */
#include "Game/Unit/Hero/Input/VirtualJoystickInput.h"

#include "Game/Unit/Hero/Input/Joystick.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::Input::VirtualJoystickInput)

namespace Game::Unit::Hero::Input {

Engine::Vector2 VirtualJoystickInput::InputVector() const {
    Joystick* joystick = Joystick::Instance();
    if (!joystick) return Engine::Vector2(0.0f);
    Engine::Vector2 v = joystick->InputVector;
    // The bound is inclusive; with 0.1, (0.05, 0) reads as zero and (0.3, 0) passes unchanged.
    if (_joystickDeadzone >= glm::length(v)) return Engine::Vector2(0.0f);
    return v;
}

}  // namespace Game::Unit::Hero::Input
