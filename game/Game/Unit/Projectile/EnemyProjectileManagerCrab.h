#pragma once
#include "Game/Unit/Projectile/ProjectileManager.h"

namespace Game::Unit::Projectile {

/// The arena's pool of crab projectiles.
class EnemyProjectileManagerCrab final : public SceneProjectileManager<EnemyProjectileManagerCrab> {
    AQ_COMPONENT(EnemyProjectileManagerCrab, SceneProjectileManager<EnemyProjectileManagerCrab>)
};

}  // namespace Game::Unit::Projectile
