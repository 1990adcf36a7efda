#pragma once
#include "Game/Unit/Hero/Input/InputSystem.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Hero::Input {

/// A computer hero's input as its visuals and direction arrow see it: where its navigation agent is
/// going, (velocity x, velocity z) over the agent's top speed, at most 1 long. It never reads the
/// player's joystick.
class NavMeshAgentInput : public InputSystem {
    AQ_COMPONENT(NavMeshAgentInput, InputSystem)
    Engine::Ref<Engine::NavMeshAgent> _navMeshAgent;
    /// Velocities slower than this (world units per second) read as standing.
    float _standingSpeed = 0.05f;
    AQ_FIELDS(_navMeshAgent, _standingSpeed)

public:
    Engine::Vector2 InputVector() const override;
};

}  // namespace Game::Unit::Hero::Input
