#pragma once
#include "Game/Unit/Enemy/EnemyMovement.h"

namespace Game::Unit::Enemy {

/// A wander step: the enemy walks toward a random point of the navigation mesh within the distance it
/// covers in `_stepTimeDuration` seconds, and the step ends by time, not by arrival. A search that finds
/// no point (the zero vector) logs "Not in the navmesh", sets no destination and tries again on the
/// next tick.
class EnemyMovementToRandomPosition : public EnemyMovement {
    AQ_TASK(EnemyMovementToRandomPosition, EnemyMovement)
    Engine::Shared<float> _stepTimeDuration = 2.0f;  ///< seconds
    AQ_FIELDS(_stepTimeDuration)

public:
    /// Height from which a candidate point is probed straight down.
    static constexpr float ProbeHeight = 10.0f;

    void OnStart() override;
    Engine::TaskStatus Move() override;
    const Engine::Vector3& PositionToMoveTo() const { return _positionToMoveTo; }

private:
    bool CalculatePosition();
    /// A point has been chosen (the zero vector, within the navigation functions' tolerance, is none).
    bool HasPosition() const { return Engine::Math::SqrMagnitude(_positionToMoveTo) >= 1e-10f; }

    float _stepTime = 0;
    Engine::Vector3 _positionToMoveTo{0.0f};  ///< the zero vector while none is chosen
};

}  // namespace Game::Unit::Enemy
