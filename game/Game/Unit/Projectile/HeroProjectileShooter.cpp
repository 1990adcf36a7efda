/*
 * Turns a hero's skills into volleys of arrows. ShootProjectiles chooses anchors and angles from
 * the skill flags; each primary shot goes through the base class and, with multishot, also
 * schedules delayed copies. ShotProjectile works out damage, speed and the critical roll from the
 * fields as they stand when it is called, then launches an arrow from the scene's hero pool.
 */
#include "Game/Unit/Projectile/HeroProjectileShooter.h"

#include "Game/Unit/Projectile/HeroProjectile.h"
#include "Game/Unit/Projectile/HeroProjectileManager.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Projectile::HeroProjectileShooter)

namespace Game::Unit::Projectile {

using Application::Data::Unit::Hero::Projectile::HeroProjectileData;

void HeroProjectileShooter::Initialize(
    float damage, float cooldown, float speed, float criticalChance, float criticalDamage,
    float detectionDistance, std::shared_ptr<const Application::Data::Unit::ProjectileData> projectileData,
    int heroIndex) {
    ProjectileShooter::Initialize(damage, cooldown, speed, detectionDistance, std::move(projectileData));
    Enable();
    _heroIndex = heroIndex;
    ResetCooldownToReady();
    _criticalChancePercentage = criticalChance;
    _criticalDamagePercentageMultiplier = criticalDamage;
}

// Each call adds one wave: at level 2 a primary shot is followed by two copies.
void HeroProjectileShooter::EnableMultiShot() {
    _hasMultiShot = true;
    ++_multiShotLevel;
}

// Each pair has its own flag and angle, so the second can be on without the first.
void HeroProjectileShooter::EnableDiagonalArrows(int level, float angle) {
    switch (level) {
        case 0:
            _hasDiagonalArrowsFirstUpgrade = true;
            _diagonalArrowsFirstUpgradeAngle = angle;
            break;
        case 1:
            _hasDiagonalArrowsSecondUpgrade = true;
            _diagonalArrowsSecondUpgradeAngle = angle;
            break;
        default:
            throw Engine::NotImplementedException();
    }
}

void HeroProjectileShooter::DisableSkills() {
    _hasFrontArrows = false;
    _hasMultiShot = false;
    _hasDiagonalArrowsFirstUpgrade = false;
    _hasSideArrows = false;
    _hasRicochet = false;
    _hasBouncyWalls = false;
}

void HeroProjectileShooter::IncreaseDamage(float percentage) {
    // The percentage refers to the initial damage, so upgrades add up instead of compounding: with
    // 100, two upgrades of 20 give 40 extra, not 44.
    _extraSkillDamage += percentage / 100 * _initialDamage;
}
void HeroProjectileShooter::IncreaseSpeed(float percentage) {
    // Also measured from the initial value, so the order of speed upgrades makes no difference.
    _speed += percentage / 100 * _initialSpeed;
}
void HeroProjectileShooter::IncreaseCriticalChance(float percentage) {
    // Takes percentage points and stores a fraction: 10 raises 0.05 to 0.15.
    _criticalChancePercentage += percentage / 100;
}
void HeroProjectileShooter::IncreaseCriticalDamage(float percentage) {
    _criticalDamagePercentageMultiplier += percentage / 100;
}

void HeroProjectileShooter::ShootProjectiles() {
    RotatingAnchors* rig = Rig();
    if (!rig) return;
    Engine::Transform* center = rig->CenterAnchor();
    Engine::Transform* left = rig->LeftAnchor();
    Engine::Transform* right = rig->RightAnchor();
    // Front arrows replace the centre shot instead of joining it, so the straight part of a volley
    // is two arrows or one.
    if (_hasFrontArrows) {
        ShotForwardProjectile(true, left, center, false);
        ShotForwardProjectile(true, right, center, false);
    } else {
        ShotForwardProjectile(true, center, center, false);
    }
    // Pairs are mirrored, the negative angle leaving from the left anchor and the positive from
    // the right. With front arrows, both diagonal pairs and side arrows, a volley has eight
    // primary shots.
    if (_hasDiagonalArrowsFirstUpgrade) {
        ShotAngledProjectile(true, -_diagonalArrowsFirstUpgradeAngle, left, false);
        ShotAngledProjectile(true, _diagonalArrowsFirstUpgradeAngle, right, false);
    }
    if (_hasDiagonalArrowsSecondUpgrade) {
        ShotAngledProjectile(true, -_diagonalArrowsSecondUpgradeAngle, left, false);
        ShotAngledProjectile(true, _diagonalArrowsSecondUpgradeAngle, right, false);
    }
    if (_hasSideArrows) {
        ShotAngledProjectile(true, -SideArrowsAngle, left, false);
        ShotAngledProjectile(true, SideArrowsAngle, right, false);
    }
}

void HeroProjectileShooter::ShotForwardProjectile(bool isPrimaryShot, Engine::Transform* otherAnchor,
                                                  Engine::Transform* centerAnchor, bool isLastShot) {
    ProjectileShooter::ShotForwardProjectile(otherAnchor, centerAnchor, isLastShot);
    // A shot passed as not primary fires alone, without copies.
    if (isPrimaryShot && _hasMultiShot)
        ScheduleCopies({.kind = PendingShot::Kind::Forward, .anchor = otherAnchor, .center = centerAnchor});
}

void HeroProjectileShooter::ShotAngledProjectile(bool isPrimaryShot, float angle, Engine::Transform* anchor,
                                                 bool isLastShot) {
    ProjectileShooter::ShotAngledProjectile(angle, anchor, isLastShot);
    if (isPrimaryShot && _hasMultiShot)
        ScheduleCopies({.kind = PendingShot::Kind::Angled, .angle = angle, .anchor = anchor});
}

void HeroProjectileShooter::ScheduleCopies(const PendingShot& primary) {
    // The level as it is now decides which copy is the last one, whatever later skills change.
    const int level = _multiShotLevel;
    // Level 2 schedules copies at 0.2 s and 0.4 s, and the second is marked as last.
    for (int i = 1; i <= level; ++i) {
        PendingShot copy = primary;
        copy.isLastShot = i == level;
        Schedule(std::move(copy), float(i) * MultiShotDelay);
    }
}

void HeroProjectileShooter::ShotProjectile(const Engine::Vector3& direction, const Engine::Vector3& origin,
                                           Unit* target, bool isLastShot) {
    // The reductions apply to every arrow, not just the extra ones. For example, 100 initial plus
    // 20 extra at factor 1 gives 120; front arrows make it 90, multishot 81, and a critical with a
    // 0.5 multiplier 121.5.
    float damage = (_initialDamage + _extraSkillDamage) * _extraLevelDamageFactor;
    if (_hasFrontArrows) damage *= DoubleShotDamagePercentageMultiplier / 100;
    if (_hasMultiShot) damage *= MultiShotDamagePercentageMultiplier / 100;
    // Rolled for each arrow, so one volley can mix critical and normal hits.
    bool isCritical = Engine::Random::Value() <= _criticalChancePercentage;
    if (isCritical) damage *= 1 + _criticalDamagePercentageMultiplier;
    float speed = _speed;
    if (_hasMultiShot) speed *= MultiShotSpeedPercentageMultiplier / 100;

    HeroProjectileManager* manager = HeroProjectileManager::Instance();
    Projectile* projectile = manager ? manager->ProjectileFromPool() : nullptr;
    if (!manager)
        Engine::Log::Error("{0}: no HeroProjectileManager in the scene; no arrow is fired",
                           gameObject()->DebugName());
    // With no manager or no hero arrow from the pool, the launch is skipped.
    if (auto* arrow = dynamic_cast<HeroProjectile*>(projectile)) {
        // Arrows are aimed level. A direction that is zero or purely vertical has nothing left
        // once flattened, so the rig's facing stands in.
        Engine::Vector3 flat = direction;
        flat.y = 0;
        flat = Engine::Math::Normalized(flat);
        if (flat == Engine::Vector3(0.0f)) flat = RigFacing();
        // Must come before Initialize, which takes the base height of the flight from this
        // position.
        arrow->transform()->SetPosition(origin);
        // Data of another type casts to null, which gives the arrow a lifetime of 0.
        arrow->Initialize(damage, speed, flat, target, _hasBouncyWalls, _hasRicochet, isCritical,
                          VerticalOffset,
                          std::dynamic_pointer_cast<const HeroProjectileData>(_projectileData),
                          _criticalChancePercentage, _heroIndex);
    }
    // ShootProjectiles passes false for its primary shots, so without multishot the second
    // condition is what makes them report true.
    if (OnProjectileShot.HasListeners()) OnProjectileShot.Invoke(isLastShot || !_hasMultiShot);
}

}  // namespace Game::Unit::Projectile
