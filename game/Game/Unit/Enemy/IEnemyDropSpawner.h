#pragma once
#include "engine/core/Math.h"

namespace Game::Unit::Enemy {

/// Drops experience where an enemy died. The item manager provides it (registered through
/// Application::Utils::SceneService): each call takes an item from its pool at the position, gives it
/// the amount, activates it and starts its drop.
class IEnemyDropSpawner {
public:
    virtual ~IEnemyDropSpawner() = default;
    virtual void DropSoul(const Engine::Vector3& position, int xpAmount) = 0;
    virtual void DropCoin(const Engine::Vector3& position, int xpAmount) = 0;
};

}  // namespace Game::Unit::Enemy
