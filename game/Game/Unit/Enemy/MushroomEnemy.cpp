/*
 * Sets up a ranged enemy whose shooter also needs the mushroom's own data.
 */
#include "Game/Unit/Enemy/MushroomEnemy.h"

#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Enemy::MushroomEnemy)

namespace Game::Unit::Enemy {

using Application::Data::Unit::Enemy::MushroomEnemyData;

void MushroomEnemy::Initialize(std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> enemyData,
                               int level) {
    // The base must run first: it stores the ranged data that ShooterValuesAt dereferences below.
    RangedEnemy::Initialize(enemyData, level);
    _mushroomEnemyData = Engine::AssetCast<MushroomEnemyData>(enemyData);
    _mushroomProjectileShooter = dynamic_cast<Projectile::MushroomProjectileShooter*>(shooter());
    if (auto* s = _mushroomProjectileShooter.Get()) {
        ShooterSetUp v = ShooterValuesAt(level);
        // The data is dereferenced unchecked, so the caller must pass a MushroomEnemyData;
        // PlaceHolderEnemyManager refuses to make an enemy from another class.
        s->Initialize(v.damage, v.cooldown, v.speed, v.detectionDistance, v.projectile, *_mushroomEnemyData);
    } else {
        Engine::Log::Error("{0}: a mushroom needs a MushroomProjectileShooter", gameObject()->DebugName());
    }
}

}  // namespace Game::Unit::Enemy
