#pragma once
#include "Game/Unit/AI/DetectEnemy.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Game::Unit::AI {

/// DetectEnemy that, when the nearest enemy is hidden, looks for a point near the hero from which it is
/// in sight (a radius in [`_minLineOfSightDistance`, `_maxLineOfSightDistance`], `_maxFindAttempts`
/// reachable points) and makes that point `_targetPosition`: Success, or Failure when none is found.
class DetectEnemyBehindWall : public DetectEnemy {
    AQ_TASK(DetectEnemyBehindWall, DetectEnemy)
    float _minLineOfSightDistance = 2;
    float _maxLineOfSightDistance = 5;
    int _maxFindAttempts = 4;
    AQ_FIELDS(_minLineOfSightDistance, _maxLineOfSightDistance, _maxFindAttempts)

public:
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

private:
    Engine::Ref<Engine::NavMeshAgent> _agent;
};

}  // namespace Game::Unit::AI
