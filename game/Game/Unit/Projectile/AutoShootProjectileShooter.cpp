/*
 * Accumulates time each frame and fires a volley once the cooldown, standing still and a held
 * target coincide. Initialize enables the shooter and makes the first volley due at once.
 */
#include "Game/Unit/Projectile/AutoShootProjectileShooter.h"

#include <limits>

#include "engine/core/Time.h"

namespace Game::Unit::Projectile {

void AutoShootProjectileShooter::Initialize(
    float damage, float cooldown, float speed, float detectionDistance,
    std::shared_ptr<const Application::Data::Unit::ProjectileData> projectileData) {
    ProjectileShooter::Initialize(damage, cooldown, speed, detectionDistance, std::move(projectileData));
    Enable();
    ResetCooldownToReady();
}

void AutoShootProjectileShooter::ResetCooldownToReady() {
    // Infinity passes any cooldown and stays infinite as frame times are added.
    _currentCooldownTime = std::numeric_limits<float>::infinity();
}

void AutoShootProjectileShooter::Update() {
    ProjectileShooter::Update();
    if (!_isEnabled) return;
    // Time also counts while the unit moves, so a volley can be due the moment it stops.
    _currentCooldownTime += Engine::Time::deltaTime();
    Hero::Input::Movement* movement = _movement.Get();
    // A shooter without a movement counts as standing still.
    bool moving = movement && movement->IsMoving();
    RotatingAnchors* rig = Rig();
    if (!moving && _currentCooldownTime >= _cooldown && rig && rig->UnitTarget()) {
        _currentCooldownTime = 0;
        ShootProjectiles();
    }
}

}  // namespace Game::Unit::Projectile
