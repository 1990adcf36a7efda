/*
 * Declares a ranged enemy that ties its aim visual to its shooter, so that the direction shown is
 * also the one the shooter receives.
 */
#pragma once
#include "Game/Unit/Enemy/VisualAimRangedEnemy.h"
#include "Game/Unit/Projectile/CrabProjectileShooter.h"

namespace Game::Unit::Enemy {

/// The crab: one shot along the direction its aim phase last showed.
class CrabEnemy : public VisualAimRangedEnemy {
    AQ_COMPONENT(CrabEnemy, VisualAimRangedEnemy)
public:
    void Initialize(std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> enemyData,
                    int level) override;
    void Health_OnDead(const Stats::Health::OnDeadEventArgs& args) override;
    void UpdateAimVisual(const Engine::Vector3& aimDirection) override;

private:
    // Empty until Initialize, and after it when the shooter is of another type; UpdateAimVisual
    // then only updates the visual.
    Engine::Ref<Projectile::CrabProjectileShooter> _crabProjectileShooter;
    std::shared_ptr<const Application::Data::Unit::Enemy::RangedEnemyData> _crabEnemyData;
};

}  // namespace Game::Unit::Enemy
