#pragma once
#include "Game/Unit/AI/ArrivalHandler.h"
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"

namespace Game::Unit::AI {

/// Walks the hero to three targets in turn, each read when the walk to it starts: Success on the tick
/// after the third arrival. A run left early leaves nothing behind that would steer a later walk.
class MoveTowardsSeveral : public Engine::Action {
    AQ_TASK(MoveTowardsSeveral, Engine::Action)
    Engine::Shared<Engine::Vector3> _targetPosition0, _targetPosition1, _targetPosition2;
    AQ_FIELDS(_targetPosition0, _targetPosition1, _targetPosition2)

public:
    void OnStart() override;
    Engine::TaskStatus OnUpdate() override;
    void OnEnd() override;

    int CurrentTarget() const { return _current; }

private:
    void FollowTarget(int index);

    Engine::Ref<Hero::Input::NpcInputMovement> _movement;
    int _current = 0;
    bool _reached = false;
    ArrivalHandler _arrival{[this] { FollowTarget(++_current); }};
};

}  // namespace Game::Unit::AI
