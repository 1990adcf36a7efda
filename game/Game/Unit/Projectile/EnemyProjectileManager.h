#pragma once
#include "Game/Unit/Projectile/ProjectileManager.h"

namespace Game::Unit::Projectile {

/// The arena's pool of plain enemy projectiles, for a shooter of the base enemy kind.
class EnemyProjectileManager final : public SceneProjectileManager<EnemyProjectileManager> {
    AQ_COMPONENT(EnemyProjectileManager, SceneProjectileManager<EnemyProjectileManager>)
};

}  // namespace Game::Unit::Projectile
