#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace Game::Unit::Enemy {

class Enemy;

/// The pre-placed enemies of the map, in the order they were placed. The placeholder manager provides
/// it (registered through Application::Utils::SceneService); the enemy manager lists them after its
/// summoned enemies.
class IPlaceHolderEnemyList {
public:
    virtual ~IPlaceHolderEnemyList() = default;
    virtual const std::vector<Engine::Ref<Enemy>>& GetEnemyList() const = 0;
};

}  // namespace Game::Unit::Enemy
