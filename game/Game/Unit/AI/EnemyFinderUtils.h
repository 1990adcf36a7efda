#pragma once
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace Game::Unit::AI {

class EnemyFinderUtils {
public:
    /// Whether the enemy at `enemyPosition` is in sight from `playerPosition`: the nearest collider of
    /// `layers` on the flat ray between them, no longer than their horizontal distance, belongs to an
    /// object with an Enemy component. No hit counts as not visible.
    static bool IsEnemyVisibleFromPosition(const Engine::Vector3& playerPosition,
                                           const Engine::Vector3& enemyPosition, Engine::LayerMask layers);
};

}  // namespace Game::Unit::AI
