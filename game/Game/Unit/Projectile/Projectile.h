#pragma once
#include <memory>
#include "engine/core/Behaviour.h"

#include "Application/Data/Unit/ProjectileData.h"
#include "Game/Unit/Stats/IDamageable.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/serialize/Reflection.h"

namespace Engine {
class Collider;
}

namespace Game::Unit {
class Unit;
}

namespace Game::Unit::Projectile {

/// A pooled shot: placed at a muzzle and launched by a shooter, it flies along its own forward axis
/// with the height profile of its data, hits the first damageable thing whose trigger it enters, reacts
/// to walls and returns itself to its pool.
class Projectile : public Engine::Behaviour {
    AQ_COMPONENT(Projectile, Engine::Behaviour)
    Engine::Ref<Engine::TrailRenderer> _trailRenderer;  ///< cleared at every launch
    Engine::Ref<Engine::Transform> _shadow;             ///< kept on the ground under the projectile
    AQ_FIELDS(_trailRenderer, _shadow)

public:
    static constexpr float AnimationCurveStart = 0.0f;
    static constexpr float AnimationCurveEnd = 1.0f;

    using PoolType = Engine::ObjectPool<Projectile>;

    /// Raised by enemy projectiles after a hit that the health took (also dodged or reduced to 0), with
    /// the projectile's whole damage.
    Engine::Event<float> OnProjectileHit;
    /// Raised after the projectile has gone back to its pool.
    Engine::Event<Projectile*> OnProjectileDestroyed;
    /// The pool that made it; it outlives its manager only as long as some projectile holds it.
    std::weak_ptr<PoolType> Pool;

    /// The launch: damage, speed, direction and the flight profile of `projectileData`; switches the
    /// object on. A zero direction keeps the rotation the shooter placed it with. The target is not
    /// kept here; each kind sets its own lifetime.
    virtual void Initialize(
        float damage, float speed, const Engine::Vector3& forwardVector, Unit* target,
        const std::shared_ptr<const Application::Data::Unit::ProjectileData>& projectileData);
    virtual void DestroyProjectile();

    /// Back to the pool and off, once: does nothing when the object is already off.
    void ReleaseBackToPool();
    void Enable() { _isEnabled = true; }
    void Disable() { _isEnabled = false; }

    void Update() override;

    bool IsEnabled() const { return _isEnabled; }
    float Damage() const { return _damage; }
    float Speed() const { return _speed; }
    float LifeTime() const { return _lifeTime; }
    float CurrentLifeTime() const { return _currentLifeTime; }
    bool IsBouncy() const { return _isBouncy; }
    bool IgnoresWalls() const { return _ignoresWalls; }

protected:
    float _currentLifeTime = 0;
    float _damage = 0;
    bool _isBouncy = false;
    bool _ignoresWalls = false;
    float _speed = 0;
    bool _isEnabled = false;
    float _lifeTime = 0;
    Engine::AnimationCurve _movementCurve;
    float _baseHeight = 0;
    float _movementHeight = 0;

    Engine::TrailRenderer* trail() const { return _trailRenderer.Get(); }
    /// Sets the flight direction; false (nothing changes) for a zero or broken one.
    bool PointAlong(const Engine::Vector3& direction);
    /// Reflects the flight direction about a wall's normal.
    void Reflect(const Engine::Vector3& normal);
    /// The damageable thing on the object of `other`, or nullptr.
    static Stats::IDamageable* DamageableOn(const Engine::Collider* other);
};

}  // namespace Game::Unit::Projectile
