#pragma once
#include "Application/Data/Unit/Enemy/RangedEnemyData.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "Game/Unit/Projectile/EnemyProjectileShooter.h"

namespace Game::Unit::Enemy {

/// An enemy with a shooter: the shooter follows the enemy's level, pause and death, and its hits pay
/// the villain like contact hits. The concrete kinds set the shooter up.
class RangedEnemy : public Enemy {
    AQ_COMPONENT(RangedEnemy, Enemy)
    Engine::Ref<Projectile::EnemyProjectileShooter> _projectileShooter;  ///< the kind's own shooter class
    AQ_FIELDS(_projectileShooter)

public:
    void Initialize(std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> enemyData,
                    int level) override;
    void UpdateEnemyLevel(int level) override;
    void Health_OnDead(const Stats::Health::OnDeadEventArgs& args) override;
    void DisableActions() override;
    void EnableActions() override;

    void OnProjectileHitAction(float damageDone);

    Projectile::EnemyProjectileShooter* shooter() const { return _projectileShooter.Get(); }
    const std::shared_ptr<const Application::Data::Unit::Enemy::RangedEnemyData>& rangedEnemyData() const {
        return _rangedEnemyData;
    }

protected:
    /// The five shooter values of the kind's data at `level` (damage, cooldown, speed, radius, data).
    struct ShooterSetUp {
        float damage = 0, cooldown = 0, speed = 0, detectionDistance = 0;
        std::shared_ptr<const Application::Data::Unit::ProjectileData> projectile;
    };
    ShooterSetUp ShooterValuesAt(int level) const;

private:
    std::shared_ptr<const Application::Data::Unit::Enemy::RangedEnemyData> _rangedEnemyData;
};

}  // namespace Game::Unit::Enemy
