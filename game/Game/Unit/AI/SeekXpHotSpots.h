#pragma once
#include <array>
#include <optional>

#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"

namespace Game::Unit::AI {

/// A chain of three enabled coin hot spots: the nearest to the hero (in x and z, within
/// `_detectionDistance`), then the nearest other one within that distance of the first, then of the
/// second; a missing link repeats the one before it. Failure (targets unchanged) when no hot spot is in
/// reach of the hero.
class SeekXpHotSpots : public Engine::Conditional {
    AQ_TASK(SeekXpHotSpots, Engine::Conditional)
    Engine::Shared<Engine::Vector3> _targetPosition0, _targetPosition1, _targetPosition2;
    float _detectionDistance = 10;
    AQ_FIELDS(_targetPosition0, _targetPosition1, _targetPosition2, _detectionDistance)

public:
    Engine::TaskStatus OnUpdate() override;

    /// The chain from `from`; none without a first spot.
    static std::optional<std::array<Engine::Vector3, 3>> Chain(const Engine::Vector3& from,
                                                               float detectionDistance);
};

}  // namespace Game::Unit::AI
