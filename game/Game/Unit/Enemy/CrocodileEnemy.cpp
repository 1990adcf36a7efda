/*
 * Sets up a ranged enemy whose shooter takes the enemy's own data asset besides the usual level
 * values. The base setup runs first, then the data and the shooter are narrowed to their crocodile
 * types.
 */
#include "Game/Unit/Enemy/CrocodileEnemy.h"

#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Enemy::CrocodileEnemy)

namespace Game::Unit::Enemy {

using Application::Data::Unit::Enemy::CrocodileEnemyData;

void CrocodileEnemy::Initialize(std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> enemyData,
                                int level) {
    RangedEnemy::Initialize(enemyData, level);
    _crocodileEnemyData = Engine::AssetCast<CrocodileEnemyData>(enemyData);
    _crocodileProjectileShooter = dynamic_cast<Projectile::CrocodileProjectileShooter*>(shooter());
    if (auto* s = _crocodileProjectileShooter.Get()) {
        ShooterSetUp v = ShooterValuesAt(level);
        // The data is dereferenced here, so enemyData has to be a CrocodileEnemyData asset.
        s->Initialize(v.damage, v.cooldown, v.speed, v.detectionDistance, v.projectile, *_crocodileEnemyData);
    } else {
        Engine::Log::Error("{0}: a crocodile needs a CrocodileProjectileShooter", gameObject()->DebugName());
    }
}

}  // namespace Game::Unit::Enemy
