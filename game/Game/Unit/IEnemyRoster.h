#pragma once
#include <vector>

namespace Game::Unit::Enemy {
class Enemy;
}

namespace Game::Unit {

/// The enemies in play that heroes may aim at. The enemy manager provides it (registered through
/// Application::Utils::SceneService): the active, enabled summoned enemies of slots 1 to 4 in slot
/// order, then the active, enabled pre-placed enemies; dead ones whose die animation still plays are
/// included, callers test IsAlive().
class IEnemyRoster {
public:
    virtual ~IEnemyRoster() = default;
    /// Clears `out` and fills it anew (the caller keeps the vector, so a search allocates nothing).
    virtual void GetAllEnemies(std::vector<Enemy::Enemy*>& out) const = 0;
};

}  // namespace Game::Unit
