/*
 * Sets up a ranged enemy whose shooter is handed each direction its aim visual shows. Initialize
 * runs the ranged setup first and then gives the shooter the values for the level, while
 * UpdateAimVisual passes on the direction.
 */
#include "Game/Unit/Enemy/CrabEnemy.h"

#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Enemy::CrabEnemy)

namespace Game::Unit::Enemy {

void CrabEnemy::Initialize(std::shared_ptr<const Application::Data::Unit::Enemy::EnemyData> enemyData,
                           int level) {
    RangedEnemy::Initialize(enemyData, level);
    _crabEnemyData = rangedEnemyData();
    _crabProjectileShooter = dynamic_cast<Projectile::CrabProjectileShooter*>(shooter());
    // A shooter of another type leaves the reference empty: the error is logged and the enemy
    // carries on without this setup.
    if (auto* s = _crabProjectileShooter.Get()) {
        ShooterSetUp v = ShooterValuesAt(level);
        s->Initialize(v.damage, v.cooldown, v.speed, v.detectionDistance, v.projectile);
    } else {
        Engine::Log::Error("{0}: a crab needs a CrabProjectileShooter", gameObject()->DebugName());
    }
    HideAimVisual();
}

void CrabEnemy::Health_OnDead(const Stats::Health::OnDeadEventArgs& args) {
    RangedEnemy::Health_OnDead(args);
    // Death can come in the middle of an aim phase, so the visual is hidden here too.
    HideAimVisual();
}

void CrabEnemy::UpdateAimVisual(const Engine::Vector3& aimDirection) {
    VisualAimRangedEnemy::UpdateAimVisual(aimDirection);
    if (auto* s = _crabProjectileShooter.Get()) s->LastTargetDirection(aimDirection);
}

}  // namespace Game::Unit::Enemy
