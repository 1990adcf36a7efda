#pragma once
#include <vector>

#include "Game/Unit/UnitFinder.h"
#include "engine/core/Layers.h"

namespace Game::Unit::Enemy {
class Enemy;
}

namespace Game::Unit {

/// The heroes' search: the nearest living enemy in line of sight and closer than the radius. It serves
/// the heroes' aiming rigs and the ricochets of their arrows.
class EnemyFinder : public UnitFinder {
    AQ_COMPONENT(EnemyFinder, UnitFinder)
    /// Layers the line-of-sight ray may hit (walls and enemies).
    Engine::LayerMask _enemiesSearchLayer = Engine::LayerMask::Everything();
    AQ_FIELDS(_enemiesSearchLayer)

public:
    Unit* FindUnit(const Unit* excludedUnit) override;

private:
    static inline std::vector<Enemy::Enemy*> enemies_;  // one buffer for every finder's search
};

}  // namespace Game::Unit
