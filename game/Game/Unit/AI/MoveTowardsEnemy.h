#pragma once
#include "Game/Unit/AI/MoveTowards.h"
#include "Game/Unit/AI/SharedEnemy.h"
#include "engine/core/Layers.h"

namespace Game::Unit::AI {

/// Walks as MoveTowards does, but stops with Success as soon as a living findable enemy is in sight
/// (with `_layers`), which becomes `_targetEnemy`.
class MoveTowardsEnemy : public MoveTowards {
    AQ_TASK(MoveTowardsEnemy, MoveTowards)
    SharedEnemy _targetEnemy;
    Engine::LayerMask _layers = Engine::LayerMask::Everything();
    AQ_FIELDS(_targetEnemy, _layers)

public:
    Engine::TaskStatus OnUpdate() override;
};

}  // namespace Game::Unit::AI
