#pragma once
#include "Game/Unit/Hero/Input/InputSystem.h"
#include "Game/Unit/Hero/Input/Movement.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterBody.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Hero::Input {

/// The player's hero's movement: every frame it walks the character body along the input's direction
/// at full movement speed (the deflection does not scale it), with no gravity. `_isMoving` changes
/// only together with its event: false to true raises OnMovementStarted, true to false
/// OnMovementStopped.
class InputMovement : public Movement {
    AQ_COMPONENT(InputMovement, Movement)
    Engine::Ref<Engine::CharacterBody> _characterController;
    Engine::Ref<InputSystem> _inputSystem;
    AQ_FIELDS(_characterController, _inputSystem)

public:
    Engine::Event<> OnMovementStarted;
    Engine::Event<> OnMovementStopped;
    /// The horizontal part of the direction (its sign tells left from right); no one in the game
    /// listens.
    Engine::Event<float> OnDirectionChanged;

    /// World units per second; not moving, enabled.
    void Initialize(float movementSpeed);
    void Enable() { _isEnabled = true; }
    /// Reports a stop first if it was moving.
    void Disable();
    void StartMovement();
    void StopMovement();
    void UpdateMovementSpeed(float newSpeed) { _movementSpeed = newSpeed; }

    bool IsMoving() const override { return _isMoving; }
    bool IsEnabled() const { return _isEnabled; }
    float MovementSpeed() const { return _movementSpeed; }
    InputSystem* inputSystem() const { return _inputSystem.Get(); }

    void Update() override;

protected:
    bool _isEnabled = false;
    float _movementSpeed = 0;
    bool _isMoving = false;
};

}  // namespace Game::Unit::Hero::Input
