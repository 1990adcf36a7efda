#pragma once
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Game::Unit::AI {

/// The nearest living enemy in play that hurts by contact (in x and z, closer than
/// `_enemyDetectionDistance`) becomes `_targetEnemy`, and the point 5 units from the hero along that
/// enemy's facing, snapped within 1.0 onto the area `_walkableNavMeshLayer`, becomes `_targetPosition`
/// (at the hero's height): the way out of its path. Failure without such an enemy or without mesh there.
class DetectMeleeEnemies : public Engine::Conditional {
    AQ_TASK(DetectMeleeEnemies, Engine::Conditional)
    Engine::Shared<Engine::Vector3> _targetPosition;
    Engine::Shared<Engine::Ref<Engine::Transform>> _targetEnemy;
    float _enemyDetectionDistance = 3;
    int _walkableNavMeshLayer = 0;  ///< navigation area index
    AQ_FIELDS(_targetPosition, _targetEnemy, _enemyDetectionDistance, _walkableNavMeshLayer)

public:
    static constexpr float EscapeDistance = 5;

    void OnStart() override;
    Engine::TaskStatus OnUpdate() override;

private:
    Engine::Ref<Engine::NavMeshAgent> _agent;
};

}  // namespace Game::Unit::AI
