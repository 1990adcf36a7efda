#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Game::Unit::Hero::Input {

/// A source of a two-dimensional input vector, screen-oriented (x right, y up); movement maps it onto
/// the ground as world (x, 0, y).
class InputSystem : public Engine::Behaviour {
    AQ_COMPONENT(InputSystem, Engine::Behaviour)
public:
    virtual Engine::Vector2 InputVector() const = 0;

    /// Vectors shorter than this count as no input (length 1e-5, squared).
    static constexpr float ZeroSqrMagnitude = 1e-10f;
    static bool IsZero(const Engine::Vector2& v) { return v.x * v.x + v.y * v.y < ZeroSqrMagnitude; }
};

}  // namespace Game::Unit::Hero::Input
