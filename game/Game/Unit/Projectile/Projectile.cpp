/*
 * Moves a pooled projectile along its forward axis, sets its height from a curve and sends it back
 * to the pool when its lifetime runs out. Initialize prepares the reused object for a new flight
 * but leaves _lifeTime alone, so derived classes set it after the base call. Update does nothing
 * while _isEnabled is false.
 */
#include "Game/Unit/Projectile/Projectile.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Projectile::Projectile)

namespace Game::Unit::Projectile {

void Projectile::Initialize(
    float damage, float speed, const Engine::Vector3& forwardVector, Unit* /*target*/,
    const std::shared_ptr<const Application::Data::Unit::ProjectileData>& projectileData) {
    _damage = damage;
    _speed = speed;
    _currentLifeTime = 0;
    PointAlong(forwardVector);
    if (projectileData) {
        _movementCurve = projectileData->Curve();
        _movementHeight = projectileData->Height();
        _isBouncy = projectileData->BouncesOfWalls();
        _ignoresWalls = projectileData->IgnoresWalls();
    } else {
        _movementCurve = {};
        _movementHeight = 0;
        _isBouncy = _ignoresWalls = false;
    }
    if (auto* t = trail()) t->Clear();
    // The curve is added to this launch height, so the caller must position the projectile before
    // Initialize.
    _baseHeight = transform()->position().y;
    gameObject()->SetActive(true);
    _isEnabled = true;
}

// A zero vector has no direction: the old heading stays and the result is false.
bool Projectile::PointAlong(const Engine::Vector3& direction) {
    Engine::Vector3 d = Engine::Math::Normalized(direction);
    if (d == Engine::Vector3(0.0f)) return false;
    transform()->SetForward(d);
    return true;
}

void Projectile::Reflect(const Engine::Vector3& normal) {
    Engine::Vector3 n = Engine::Math::Normalized(normal);
    if (n == Engine::Vector3(0.0f)) return;
    PointAlong(Engine::Math::Reflect(transform()->forward(), n));
}

void Projectile::Update() {
    if (!_isEnabled) return;
    float dt = Engine::Time::deltaTime();
    _currentLifeTime += dt;
    // An infinite lifetime never passes this test, and it keeps the phase below at 0.
    if (_lifeTime <= _currentLifeTime) {
        DestroyProjectile();
        return;
    }
    Engine::Transform* t = transform();
    Engine::Vector3 p = t->position() + t->forward() * (_speed * dt);
    float span = AnimationCurveEnd - AnimationCurveStart;
    float phase = _lifeTime > 0 ? Engine::Math::Clamp01(_currentLifeTime / _lifeTime) : 1.0f;
    // Replaces the height instead of advancing it, so a tilted forward axis doesn't make the
    // projectile climb or sink. Base height 1, curve value 0.5 and movement height 2 give 2.
    p.y = _baseHeight + _movementCurve.Evaluate(AnimationCurveStart + phase * span) * _movementHeight;
    // Through the body, so that a continuous projectile is swept along its flight (a transform write
    // would be a teleport).
    if (auto* body = GetComponent<Engine::Rigidbody>())
        body->MovePosition(p);
    else
        t->SetPosition(p);
    if (auto* shadow = _shadow.Get()) shadow->SetPosition({p.x, 0.0f, p.z});
}

void Projectile::DestroyProjectile() {
    ReleaseBackToPool();
    // Listeners run after the release, so they receive a projectile that is already inactive.
    if (OnProjectileDestroyed.HasListeners()) OnProjectileDestroyed.Invoke(this);
}

void Projectile::ReleaseBackToPool() {
    // An inactive projectile is already back; this keeps it from entering the pool twice.
    if (IsDestroying() || !gameObject()->activeInHierarchy()) return;
    // The pool is held weakly; if it is gone, the projectile is merely deactivated.
    if (auto pool = Pool.lock()) pool->Release(this);
    gameObject()->SetActive(false);
}

Stats::IDamageable* Projectile::DamageableOn(const Engine::Collider* other) {
    return other ? other->gameObject()->GetComponent<Stats::IDamageable>() : nullptr;
}

}  // namespace Game::Unit::Projectile
