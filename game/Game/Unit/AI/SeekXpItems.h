#pragma once
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"

namespace Game::Unit::AI {

/// Three map coins to walk to in turn, from one pass over the coins still lying with three running
/// bests: a coin nearer than the first best takes target 0; else one nearer than the second best and
/// more than `_minDistanceBetweenTargets` beyond the first takes target 1; else the same for target 2.
/// Failure when no coin lies within `_detectionDistance`; a target the pass did not set repeats the one
/// before it, so the walk never heads for an old or unset point.
class SeekXpItems : public Engine::Conditional {
    AQ_TASK(SeekXpItems, Engine::Conditional)
    Engine::Shared<Engine::Vector3> _targetPosition0, _targetPosition1, _targetPosition2;
    float _detectionDistance = 10;
    float _minDistanceBetweenTargets = 1;
    AQ_FIELDS(_targetPosition0, _targetPosition1, _targetPosition2, _detectionDistance,
              _minDistanceBetweenTargets)

public:
    static constexpr int AmountToDetect = 3;
    Engine::TaskStatus OnUpdate() override;
};

}  // namespace Game::Unit::AI
