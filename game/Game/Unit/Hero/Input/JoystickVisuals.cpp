/*
 * Finds the base by casting this object's own transform; the result is null unless that is a
 * RectTransform.
 */
#include "Game/Unit/Hero/Input/JoystickVisuals.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::Input::JoystickVisuals)

namespace Game::Unit::Hero::Input {

Engine::RectTransform* JoystickVisuals::Base() const {
    return dynamic_cast<Engine::RectTransform*>(transform());
}

}  // namespace Game::Unit::Hero::Input
