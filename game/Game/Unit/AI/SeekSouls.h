#pragma once
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"

namespace Game::Unit::AI {

/// The nearest soul in play (in x and z, closer than `_detectionDistance`) that the hero's agent can
/// walk right up to becomes `_targetPosition0`: Success, or Failure when there is none.
class SeekSouls : public Engine::Conditional {
    AQ_TASK(SeekSouls, Engine::Conditional)
    Engine::Shared<Engine::Vector3> _targetPosition0;
    float _detectionDistance = 10;
    AQ_FIELDS(_targetPosition0, _detectionDistance)

public:
    Engine::TaskStatus OnUpdate() override;
};

}  // namespace Game::Unit::AI
