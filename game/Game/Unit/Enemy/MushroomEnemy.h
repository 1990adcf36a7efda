/*
 * Declares a ranged enemy that overrides only the set-up; level changes, pause and death run
 * through the inherited RangedEnemy code.
 */
#pragma once
#include "Application/Data/Unit/Enemy/MushroomEnemyData.h"
#include "Game/Unit/Enemy/RangedEnemy.h"
#include "Game/Unit/Projectile/MushroomProjectileShooter.h"

namespace Game::Unit::Enemy {

/// The mushroom: a burst of inaccurate shots.
class MushroomEnemy : public RangedEnemy {
    AQ_COMPONENT(MushroomEnemy, RangedEnemy)
public:
    void Initialize(std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> enemyData,
                    int level) override;

private:
    // The same object as shooter(), kept under its concrete type; null when the shooter is of
    // another class.
    Engine::Ref<Projectile::MushroomProjectileShooter> _mushroomProjectileShooter;
    std::shared_ptr<const Application::Data::Unit::Enemy::MushroomEnemyData> _mushroomEnemyData;
};

}  // namespace Game::Unit::Enemy
