#pragma once
#include "Game/Unit/Hero/Input/InputMovement.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Game::Unit::Hero::Input {

/// A computer hero's movement: it walks its navigation agent to target points and tells the
/// behaviour-tree tasks when it is there. It never reads an input source or moves the body itself.
/// Arrival is horizontal (x and z within PositionOffset) and is reported on every frame while the
/// hero stays there, so a task that wants one notice removes its handler when it fires.
class NpcInputMovement : public InputMovement {
    AQ_COMPONENT(NpcInputMovement, InputMovement)
    Engine::Ref<Engine::NavMeshAgent> _navMeshAgent;
    AQ_FIELDS(_navMeshAgent)

public:
    static constexpr float PositionOffset = 0.5f;  ///< arrival distance, world units

    Engine::Event<> OnDestinationReached;

    /// Starts walking to the point (at the hero's own height); nothing while the movement is disabled.
    void MoveTowards(const Engine::Vector3& targetPosition);
    /// Stops where the hero stands; the agent keeps its destination but gets speed 0.
    void StopMoving();

    const Engine::Vector3& TargetPosition() const { return _targetPosition; }
    Engine::NavMeshAgent* agent() const { return _navMeshAgent.Get(); }

    void Update() override;

private:
    Engine::Vector3 _targetPosition{0.0f};
};

}  // namespace Game::Unit::Hero::Input
