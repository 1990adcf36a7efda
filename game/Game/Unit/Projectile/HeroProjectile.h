/*
 * Declares an arrow whose damage, critical state and heading can change several times within one
 * flight. The shooter passes its skills in through the long Initialize, and the contact callbacks
 * then work on that private copy, so later skill changes don't reach an arrow in the air.
 */
#pragma once
#include <array>

#include "Application/Data/Unit/Hero/Projectile/HeroProjectileData.h"
#include "Game/Unit/EnemyFinder.h"
#include "Game/Unit/Projectile/Projectile.h"

namespace Game::Unit::Projectile {

/// A hero's arrow: critical hits, wall bounces and ricochets from enemy to enemy.
class HeroProjectile : public Projectile {
    AQ_COMPONENT(HeroProjectile, Projectile)
    Engine::Ref<EnemyFinder> _unitFinder;  ///< finds the next enemy of a ricochet
    float _pushbackForce = 0;              ///< passed with every hit
    AQ_FIELDS(_unitFinder, _pushbackForce)

public:
    static constexpr float BouncyDamageMultiplier = 0.5f;
    // Tied to the three multipliers below: RicochetFrom indexes their table with the jump count
    // minus one.
    static constexpr int MaxRicochetJumps = 3;
    static constexpr float RicochetFirstJumpMultiplier = 0.7f;
    static constexpr float RicochetSecondJumpMultiplier = 0.4f;
    static constexpr float RicochetThirdJumpMultiplier = 0.1f;
    static constexpr float RicochetDetectionDistance = 6.0f;

    using Projectile::Initialize;
    // Use this overload to launch. The inherited one leaves the lifetime, ricochet and critical
    // values of the previous flight in place.
    void Initialize(
        float damage, float speed, const Engine::Vector3& forwardVector, Unit* target, bool isBouncy,
        bool isRicochet, bool isCritical, float verticalOffset,
        const std::shared_ptr<const Application::Data::Unit::Hero::Projectile::HeroProjectileData>&
            projectileData,
        float critChancePercentage, int heroIndex);

    void OnTriggerEnter(Engine::Collider* other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    bool IsCritical() const { return _isCritical; }
    bool IsRicochet() const { return _isRicochet; }
    // Counts ricochet hits on enemies, including one that found no next target, so it can reach 4.
    int RicochetShotJumps() const { return _ricochetShotJumps; }
    int HeroIndex() const { return _heroIndex; }

private:
    void RicochetFrom(Unit* enemyHit);

    bool _isRicochet = false;
    bool _isCritical = false;
    float _verticalOffset = 0;
    int _ricochetShotJumps = 0;
    std::array<float, 3> _ricochetShotJumpMultipliers{};
    float _initialRicochetShotDamage = 0;
    // A fraction despite its name (0.05 is 5 %), rolled against again at each jump.
    float _critChancePercentage = 0;
    int _heroIndex = 0;
};

}  // namespace Game::Unit::Projectile
