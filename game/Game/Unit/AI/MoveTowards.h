#pragma once
#include "Game/Unit/AI/ArrivalHandler.h"
#include "engine/behaviour/SharedVariable.h"
#include "engine/behaviour/Task.h"

namespace Game::Unit::AI {

/// Walks the hero to `_targetPosition` (at its own height): Success on the tick after it arrives
/// (within 0.5 in x and z), Running until then.
class MoveTowards : public Engine::Action {
    AQ_TASK(MoveTowards, Engine::Action)
    Engine::Shared<Engine::Vector3> _targetPosition;
    AQ_FIELDS(_targetPosition)

public:
    void OnStart() override;
    Engine::TaskStatus OnUpdate() override;
    void OnEnd() override;

protected:
    Hero::Input::NpcInputMovement* movement() const { return _movement.Get(); }
    bool _reached = false;
    ArrivalHandler _arrival{[this] { _reached = true; }};

private:
    Engine::Ref<Hero::Input::NpcInputMovement> _movement;
};

}  // namespace Game::Unit::AI
