#pragma once
#include "Game/Unit/Enemy/EnemyMovement.h"

namespace Game::Unit::Enemy {

/// The enemy stands with its agent off for more than `_stepTimeDuration` seconds, then its agent comes
/// back on at speed 0 and the task succeeds.
class EnemyMovementStayForATime : public EnemyMovement {
    AQ_TASK(EnemyMovementStayForATime, EnemyMovement)
    Engine::Shared<float> _stepTimeDuration = 1.0f;  ///< seconds
    AQ_FIELDS(_stepTimeDuration)

public:
    void OnStart() override;
    Engine::TaskStatus Move() override;

private:
    float _stepTime = 0;
};

}  // namespace Game::Unit::Enemy
