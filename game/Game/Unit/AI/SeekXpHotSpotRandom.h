#pragma once
#include "Game/Unit/AI/ArrivalHandler.h"
#include "engine/behaviour/Task.h"

namespace Game::Unit::AI {

/// Walks to one spot of the hot-spot chain (SeekXpHotSpots), picked at random: Failure at once without
/// a hot spot in reach, Success on the tick after the arrival.
class SeekXpHotSpotRandom : public Engine::Action {
    AQ_TASK(SeekXpHotSpotRandom, Engine::Action)
    float _detectionDistance = 10;
    AQ_FIELDS(_detectionDistance)

public:
    void OnStart() override;
    Engine::TaskStatus OnUpdate() override;
    void OnEnd() override;

    const Engine::Vector3& Picked() const { return _picked; }

private:
    Engine::TaskStatus _startStatus = Engine::TaskStatus::Failure;
    Engine::Vector3 _picked{0.0f};
    bool _reached = false;
    ArrivalHandler _arrival{[this] { _reached = true; }};
};

}  // namespace Game::Unit::AI
