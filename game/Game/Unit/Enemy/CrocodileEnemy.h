/*
 * Declares a ranged enemy that only changes the setup, pairing its special shooter with the data
 * asset that shooter needs.
 */
#pragma once
#include "Application/Data/Unit/Enemy/CrocodileEnemyData.h"
#include "Game/Unit/Enemy/RangedEnemy.h"
#include "Game/Unit/Projectile/CrocodileProjectileShooter.h"

namespace Game::Unit::Enemy {

/// The crocodile: a three-way shot.
class CrocodileEnemy : public RangedEnemy {
    AQ_COMPONENT(CrocodileEnemy, RangedEnemy)
public:
    void Initialize(std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> enemyData,
                    int level) override;

private:
    Engine::Ref<Projectile::CrocodileProjectileShooter> _crocodileProjectileShooter;
    // The same asset as the base's enemy data under its narrower type; sharing ownership keeps it
    // alive as long as this enemy holds it.
    std::shared_ptr<const Application::Data::Unit::Enemy::CrocodileEnemyData> _crocodileEnemyData;
};

}  // namespace Game::Unit::Enemy
