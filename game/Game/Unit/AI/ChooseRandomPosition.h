#pragma once
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Game::Unit::AI {

/// A random point at a distance in [`_minRandomPositionDistance`, `_maxRandomPositionDistance`] from
/// the hero, snapped within 1.0 onto the navigation area `_walkableNavMeshLayer` of its agent's mesh,
/// becomes `_targetPosition` (at the hero's height): Success, or Failure when the snap finds no mesh.
class ChooseRandomPosition : public Engine::Action {
    AQ_TASK(ChooseRandomPosition, Engine::Action)
    Engine::Shared<Engine::Vector3> _targetPosition;
    float _minRandomPositionDistance = 2;
    float _maxRandomPositionDistance = 6;
    int _walkableNavMeshLayer = 0;  ///< navigation area index (content/settings/navigation.json)
    AQ_FIELDS(_targetPosition, _minRandomPositionDistance, _maxRandomPositionDistance, _walkableNavMeshLayer)

public:
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

private:
    Engine::Ref<Engine::NavMeshAgent> _agent;
};

}  // namespace Game::Unit::AI
