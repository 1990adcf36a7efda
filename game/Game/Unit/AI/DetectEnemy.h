#pragma once
#include "Game/Unit/AI/SharedEnemy.h"
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"
#include "engine/core/Layers.h"

namespace Game::Unit::AI {

/// The nearest living findable enemy (in x and z, closer than `_enemyDetectionDistance`) becomes
/// `_targetEnemy`; when it is in sight (with `_layers`) the hero's own position becomes
/// `_targetPosition` (it stands, so its shooter fires) and the answer is Success. Failure without such
/// an enemy, and when the nearest is hidden, even if a farther one is in sight.
class DetectEnemy : public Engine::Conditional {
    AQ_TASK(DetectEnemy, Engine::Conditional)

protected:
    Engine::Shared<Engine::Vector3> _targetPosition;
    SharedEnemy _targetEnemy;
    Engine::LayerMask _layers = Engine::LayerMask::Everything();
    float _enemyDetectionDistance = 6;
    AQ_FIELDS(_targetPosition, _targetEnemy, _layers, _enemyDetectionDistance)

public:
    Engine::TaskStatus OnUpdate() override;

protected:
    /// The nearest living findable enemy, made `_targetEnemy`; false without one.
    bool IsEnemyClose();
    /// Whether `_targetEnemy` is in sight; then the hero's own position is the target.
    bool StandIfInSight();
};

}  // namespace Game::Unit::AI
