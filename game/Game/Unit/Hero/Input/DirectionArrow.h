#pragma once
#include "Game/Unit/Hero/Input/InputSystem.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Hero::Input {

/// The arrow on the ground that shows where the hero heads: placed around this object by the input,
/// farther out the further the stick is pushed, and hidden without input. Only placed, never turned.
class DirectionArrow : public Engine::Behaviour {
    AQ_COMPONENT(DirectionArrow, Engine::Behaviour)
    Engine::Ref<InputSystem> _inputSystem;
    Engine::Ref<Engine::GameObject> _directionArrow;  ///< the arrow object
    float _directionArrowRadius = 1.0f;               ///< distance at full deflection, world units
    AQ_FIELDS(_inputSystem, _directionArrow, _directionArrowRadius)

public:
    /// Hides the arrow and enables the component's work.
    void Initialize();
    /// Switch the per-frame work only; the arrow keeps its state and place.
    void Enable() { _isEnabled = true; }
    void Disable() { _isEnabled = false; }
    bool IsEnabled() const { return _isEnabled; }
    Engine::GameObject* Arrow() const { return _directionArrow.Get(); }

    void Update() override;

private:
    bool _isEnabled = false;
};

}  // namespace Game::Unit::Hero::Input
