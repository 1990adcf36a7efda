/*
 * Takes a hero's arrow through hits, wall bounces and jumps between enemies. Initialize resets the
 * state of the previous flight, as the object is reused. Trigger contacts then deal damage and
 * either end the flight or pass to RicochetFrom, while solid contacts handle walls. Both paths
 * change _damage: a bounce scales the current value, a jump sets it anew from the launch damage.
 */
#include "Game/Unit/Projectile/HeroProjectile.h"

#include "Game/Map/IBounceable.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Projectile::HeroProjectile)

namespace Game::Unit::Projectile {

void HeroProjectile::Initialize(
    float damage, float speed, const Engine::Vector3& forwardVector, Unit* target, bool isBouncy,
    bool isRicochet, bool isCritical, float verticalOffset,
    const std::shared_ptr<const Application::Data::Unit::Hero::Projectile::HeroProjectileData>&
        projectileData,
    float critChancePercentage, int heroIndex) {
    Projectile::Initialize(damage, speed, forwardVector, target, projectileData);
    _heroIndex = heroIndex;
    if (auto* finder = _unitFinder.Get()) finder->Initialize(RicochetDetectionDistance);
    _verticalOffset = verticalOffset;
    _isBouncy = isBouncy;  // the shooter's skill replaces the data's value
    _isCritical = isCritical;
    _isRicochet = isRicochet;
    // Without data the lifetime is 0, so the first Update ends the flight.
    _lifeTime = projectileData ? projectileData->ProjectileLifeTime() : 0;
    // Read after the base call, which has just stored this launch's damage.
    _initialRicochetShotDamage = _damage;
    _critChancePercentage = critChancePercentage;
    _ricochetShotJumps = 0;
    _ricochetShotJumpMultipliers = {RicochetFirstJumpMultiplier, RicochetSecondJumpMultiplier,
                                    RicochetThirdJumpMultiplier};
}

void HeroProjectile::OnTriggerEnter(Engine::Collider* other) {
    // A frozen projectile stands still and hurts nothing.
    if (!_isEnabled) return;
    Stats::IDamageable* damageable = DamageableOn(other);
    if (!damageable) return;
    // A refused hit flies on like a taken one: the arrow is spent either way.
    damageable->Damage(_damage, transform()->position(), _isCritical, false, _heroIndex, _pushbackForce,
                       _heroIndex == 0);
    if (_isRicochet) {
        // Ricochets start from enemies alone; a ricochet arrow that hits another damageable ends
        // like a plain one.
        if (auto* enemy = other->gameObject()->GetComponent<Enemy::Enemy>()) {
            RicochetFrom(enemy);
            return;
        }
    }
    DestroyProjectile();
}

void HeroProjectile::RicochetFrom(Unit* enemyHit) {
    ++_ricochetShotJumps;
    // Three jumps are allowed. The fourth enemy hit raises the counter to 4 and ends the arrow,
    // which also keeps the multiplier index below within 0 to 2.
    if (_ricochetShotJumps >= MaxRicochetJumps + 1) {
        DestroyProjectile();
        return;
    }
    Unit* next = _unitFinder ? _unitFinder->FindUnit(enemyHit) : nullptr;
    if (!next) {
        DestroyProjectile();
        return;
    }
    // Each jump starts with a full lifetime.
    _currentLifeTime = 0;
    _isCritical = Engine::Random::Value() <= _critChancePercentage;
    // Taken from the launch damage, not from the previous jump: 100 becomes 70, then 40, then 10.
    _damage = _initialRicochetShotDamage * _ricochetShotJumpMultipliers[size_t(_ricochetShotJumps - 1)];
    Engine::Vector3 from = enemyHit->transform()->position();
    transform()->SetPosition(from);
    Engine::Vector3 aim = next->transform()->position() + Engine::Vector3(0, _verticalOffset, 0);
    PointAlong(aim - from);
}

void HeroProjectile::OnCollisionEnter(const Engine::Collision& collision) {
    if (!_isEnabled) return;
    Engine::GameObject* other = collision.gameObject();
    // Units are met through their triggers; their solid bodies are no walls.
    if (!other || other->GetComponent<Stats::IDamageable>()) return;
    if (!_isBouncy) {
        DestroyProjectile();
        return;
    }
    if (!other->GetComponent<Map::IBounceable>() || collision.contactCount() == 0) return;
    // Bounces compound: 100 becomes 50 after one and 25 after two.
    _damage *= BouncyDamageMultiplier;
    Reflect(collision.GetContact(0).normal);
}

}  // namespace Game::Unit::Projectile
