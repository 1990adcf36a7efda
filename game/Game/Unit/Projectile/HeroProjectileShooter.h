#pragma once
#include "Game/Unit/Projectile/AutoShootProjectileShooter.h"

namespace Game::Unit::Projectile {

/// A hero's shooter: fires on its own and lays out each volley by the skills the hero has drawn.
class HeroProjectileShooter : public AutoShootProjectileShooter {
    AQ_COMPONENT(HeroProjectileShooter, AutoShootProjectileShooter)
public:
    static constexpr float VerticalOffset = 0.2f;
    static constexpr float SideArrowsAngle = 90.0f;
    static constexpr float MultiShotDelay = 0.2f;
    static constexpr float MultiShotDamagePercentageMultiplier = 90.0f;
    static constexpr float MultiShotSpeedPercentageMultiplier = 85.0f;
    static constexpr float DoubleShotDamagePercentageMultiplier = 75.0f;

    /// Raised once per projectile fired; true for every projectile without multishot, and with it only
    /// for the copies of the last wave.
    Engine::Event<bool> OnProjectileShot;

    using AutoShootProjectileShooter::Initialize;
    /// `criticalChance` and `criticalDamage` are fractions (0.05 is 5 %, 0.5 is +50 %).
    void Initialize(float damage, float cooldown, float speed, float criticalChance, float criticalDamage,
                    float detectionDistance,
                    std::shared_ptr<const Application::Data::Unit::ProjectileData> projectileData,
                    int heroIndex);

    void EnableFrontArrows() { _hasFrontArrows = true; }
    void EnableSideArrows() { _hasSideArrows = true; }
    void EnableRicochet() { _hasRicochet = true; }
    void EnableBouncyWalls() { _hasBouncyWalls = true; }
    void EnableMultiShot();
    /// Level 0 the first diagonal pair, level 1 the second; any other level throws
    /// NotImplementedException.
    void EnableDiagonalArrows(int level, float angle);
    void DisableSkills();

    void IncreaseDamage(float percentage);
    void IncreaseSpeed(float percentage);
    void IncreaseCriticalChance(float percentage);
    void IncreaseCriticalDamage(float percentage);
    void ApplyDamageFactor(float factor) { _extraLevelDamageFactor = factor; }

    void ShootProjectiles() override;
    void ShotProjectile(const Engine::Vector3& direction, const Engine::Vector3& origin, Unit* target,
                        bool isLastShot) override;

    using ProjectileShooter::ShotAngledProjectile;
    using ProjectileShooter::ShotForwardProjectile;
    /// The base shots; a primary one with multishot also schedules its delayed copies.
    void ShotForwardProjectile(bool isPrimaryShot, Engine::Transform* otherAnchor,
                               Engine::Transform* centerAnchor, bool isLastShot);
    void ShotAngledProjectile(bool isPrimaryShot, float angle, Engine::Transform* anchor, bool isLastShot);

    int HeroIndex() const { return _heroIndex; }
    int MultiShotLevel() const { return _multiShotLevel; }
    float CriticalChancePercentage() const { return _criticalChancePercentage; }
    float CriticalDamagePercentageMultiplier() const { return _criticalDamagePercentageMultiplier; }
    bool HasFrontArrows() const { return _hasFrontArrows; }
    bool HasMultiShot() const { return _hasMultiShot; }
    bool HasRicochet() const { return _hasRicochet; }
    bool HasBouncyWalls() const { return _hasBouncyWalls; }
    bool HasSideArrows() const { return _hasSideArrows; }
    /// Whether diagonal pair `level` (0 or 1) is on, and its angle in degrees.
    bool HasDiagonalArrows(int level) const {
        return level == 0 ? _hasDiagonalArrowsFirstUpgrade : _hasDiagonalArrowsSecondUpgrade;
    }
    float DiagonalArrowsAngle(int level) const {
        return level == 0 ? _diagonalArrowsFirstUpgradeAngle : _diagonalArrowsSecondUpgradeAngle;
    }

private:
    void ScheduleCopies(const PendingShot& primary);

    bool _hasFrontArrows = false;
    bool _hasMultiShot = false;
    bool _hasDiagonalArrowsFirstUpgrade = false;
    bool _hasDiagonalArrowsSecondUpgrade = false;
    bool _hasSideArrows = false;
    bool _hasRicochet = false;
    bool _hasBouncyWalls = false;
    float _criticalChancePercentage = 0;
    float _criticalDamagePercentageMultiplier = 0;
    float _diagonalArrowsFirstUpgradeAngle = 0;
    float _diagonalArrowsSecondUpgradeAngle = 0;
    int _multiShotLevel = 0;
    int _heroIndex = 0;
};

}  // namespace Game::Unit::Projectile
