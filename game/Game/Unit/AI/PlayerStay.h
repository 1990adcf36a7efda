#pragma once
#include "Game/Unit/Hero/Input/NpcInputMovement.h"
#include "engine/behaviour/Task.h"

namespace Game::Unit::AI {

/// The hero stands still for more than `_stayTime` seconds (so its shooter may fire): it stops where
/// it is and its movement is off meanwhile. Success once the time has passed. A run left early gives the
/// movement back, unless the hero's actions went off meanwhile (death, the match's end).
class PlayerStay : public Engine::Action {
    AQ_TASK(PlayerStay, Engine::Action)
    float _stayTime = 1;  ///< seconds
    AQ_FIELDS(_stayTime)

public:
    void OnStart() override;
    Engine::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    Engine::Ref<Hero::Input::NpcInputMovement> _movement;
    float _timer = 0;
    bool _holding = false;
};

}  // namespace Game::Unit::AI
