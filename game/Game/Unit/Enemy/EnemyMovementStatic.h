#pragma once
#include "Game/Unit/Enemy/EnemyMovement.h"

namespace Game::Unit::Enemy {

/// The enemy stands until the tree moves on: always Running.
class EnemyMovementStatic : public EnemyMovement {
    AQ_TASK(EnemyMovementStatic, EnemyMovement)
public:
    Engine::TaskStatus Move() override { return Engine::TaskStatus::Running; }
};

}  // namespace Game::Unit::Enemy
