#pragma once
#include "Game/Unit/Unit.h"
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Game::Unit::AI {

/// The crab's aim phase: the enemy stands with its aim visual shown and tells its aim, every tick, the
/// flat line to its target; it ends after `_stepTimeDuration` seconds (or at once without a living
/// target or an aim visual). Each run aims at the enemy's target of that moment.
class AimStayForATime : public Engine::Action {
    AQ_TASK(AimStayForATime, Engine::Action)
    Engine::Shared<float> _stepTimeDuration = 1.0f;  ///< seconds
    AQ_FIELDS(_stepTimeDuration)

public:
    void OnStart() override;
    Engine::TaskStatus OnUpdate() override;

private:
    float _stepTime = 0;
    Engine::Ref<Engine::NavMeshAgent> _enemyAgent;
    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<Unit> _targetHero;  ///< the target's hero, as a unit
};

}  // namespace Game::Unit::AI
