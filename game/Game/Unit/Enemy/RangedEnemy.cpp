/*
 * Ties a projectile shooter to the enemy's life cycle. Each override calls the Enemy version first
 * and then passes the change on to the shooter, if there is one. Hits travel back through
 * OnProjectileHitAction, which raises the enemy's own hit event.
 */
#include "Game/Unit/Enemy/RangedEnemy.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Enemy::RangedEnemy)

namespace Game::Unit::Enemy {

using Application::Data::Unit::Enemy::RangedEnemyData;

void RangedEnemy::Initialize(std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> enemyData,
                             int level) {
    Enemy::Initialize(enemyData, level);
    _rangedEnemyData = Engine::AssetCast<RangedEnemyData>(enemyData);
    if (auto* s = _projectileShooter.Get()) {
        // Removing first keeps a repeated set-up from reporting each hit twice.
        s->OnEnemyProjectileShooterProjectileHit.Remove(this, &RangedEnemy::OnProjectileHitAction);
        s->OnEnemyProjectileShooterProjectileHit.Add(this, &RangedEnemy::OnProjectileHitAction);
    }
}

// Needs Initialize to have stored the data. Level is used directly as a list index: base damage
// 10, a modifier of 1.5 at that index and a multiplier of 2 give 30.
RangedEnemy::ShooterSetUp RangedEnemy::ShooterValuesAt(int level) const {
    const RangedEnemyData& d = *_rangedEnemyData;
    size_t i = size_t(level);
    return {d.BaseProjectileDamage() * d.ProjectileDamageModifierPerLevel().at(i) * _currentDamageMultiplier,
            d.AttackCoolDown(), d.BaseAttackSpeed() * d.AttackSpeedModifierPerLevel().at(i),
            d.HeroDetectionDistance(), d.Projectile()};
}

void RangedEnemy::UpdateEnemyLevel(int level) {
    Enemy::UpdateEnemyLevel(level);
    if (auto* s = _projectileShooter.Get()) {
        ShooterSetUp v = ShooterValuesAt(level);
        // Only damage and speed depend on the level, so cooldown and radius keep their set-up
        // values.
        s->Damage(v.damage);
        s->Speed(v.speed);
    }
}

void RangedEnemy::Health_OnDead(const Stats::Health::OnDeadEventArgs& args) {
    Enemy::Health_OnDead(args);
    if (auto* s = _projectileShooter.Get()) {
        // A hit that the shooter reports after the death no longer raises the enemy's hit event.
        s->OnEnemyProjectileShooterProjectileHit.Remove(this, &RangedEnemy::OnProjectileHitAction);
        s->Disable();
    }
}

void RangedEnemy::DisableActions() {
    Enemy::DisableActions();
    if (auto* s = _projectileShooter.Get()) s->Disable();
}

void RangedEnemy::EnableActions() {
    Enemy::EnableActions();
    if (auto* s = _projectileShooter.Get()) s->Enable();
}

void RangedEnemy::OnProjectileHitAction(float damageDone) {
    if (!OnEnemyProjectileHit.HasListeners()) return;
    OnEnemyProjectileHit.Invoke({damageDone, XpFactorPerHit(), transform()->position()});
}

}  // namespace Game::Unit::Enemy
