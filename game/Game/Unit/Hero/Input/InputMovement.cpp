/*
 * Polls the input once a frame and turns it into a moving state and a step of the character body.
 * Update calls StartMovement or StopMovement every frame, and their check of `_isMoving` keeps the
 * events to real changes.
 */
#include "Game/Unit/Hero/Input/InputMovement.h"

#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::Input::InputMovement)

namespace Game::Unit::Hero::Input {

void InputMovement::Initialize(float movementSpeed) {
    _movementSpeed = movementSpeed;
    _isMoving = false;
    _isEnabled = true;
}

void InputMovement::Disable() {
    StopMovement();
    _isEnabled = false;
}

void InputMovement::StartMovement() {
    if (!_isMoving) {
        // The flag changes before the event, so a handler that asks IsMoving() gets the new state.
        _isMoving = true;
        if (OnMovementStarted.HasListeners()) OnMovementStarted.Invoke();
    }
}

void InputMovement::StopMovement() {
    if (_isMoving) {
        _isMoving = false;
        if (OnMovementStopped.HasListeners()) OnMovementStopped.Invoke();
    }
}

void InputMovement::Update() {
    InputSystem* input = _inputSystem.Get();
    Engine::Vector2 v = input ? input->InputVector() : Engine::Vector2(0.0f);
    if (!_isEnabled || InputSystem::IsZero(v)) {
        StopMovement();
        return;
    }
    StartMovement();
    // Normalizing drops the deflection: (0.3, 0.4) becomes (0.6, 0.8), which at speed 5 and a 0.02
    // s frame is a 0.1 unit step.
    Engine::Vector2 direction = glm::length(v) > 1e-5f ? glm::normalize(v) : Engine::Vector2(0.0f);
    if (auto* body = _characterController.Get())
        body->Move(Engine::Vector3(direction.x, 0, direction.y) * _movementSpeed * Engine::Time::deltaTime());
    if (OnDirectionChanged.HasListeners()) OnDirectionChanged.Invoke(v.x);
}

}  // namespace Game::Unit::Hero::Input
