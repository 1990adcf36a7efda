#pragma once
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"

namespace Game::Unit::AI {

/// The nearest map coin still lying (in x and z, closer than `_detectionDistance`) becomes
/// `_targetPosition`: Success, or Failure when there is none.
class SeekXpItem : public Engine::Conditional {
    AQ_TASK(SeekXpItem, Engine::Conditional)
    Engine::Shared<Engine::Vector3> _targetPosition;
    float _detectionDistance = 10;
    AQ_FIELDS(_targetPosition, _detectionDistance)

public:
    Engine::TaskStatus OnUpdate() override;
};

}  // namespace Game::Unit::AI
