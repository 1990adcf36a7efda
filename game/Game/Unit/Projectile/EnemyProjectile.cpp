#include "Game/Unit/Projectile/EnemyProjectile.h"

#include "Game/Map/IBounceable.h"
#include "Game/Unit/Unit.h"
#include "engine/core/EnabledList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Projectile::EnemyProjectile)

namespace Game::Unit::Projectile {

void EnemyProjectile::Initialize(
    float damage, float speed, const Engine::Vector3& forwardVector, Unit* target,
    const std::shared_ptr<const Application::Data::Unit::ProjectileData>& projectileData) {
    Projectile::Initialize(damage, speed, forwardVector, target, projectileData);
    _exploding = false;
    float distance =
        target ? Engine::Math::Distance(transform()->position(), target->transform()->position()) : 0.0f;
    // A speed of 0 gives an endless flight in place rather than a broken lifetime.
    _lifeTime = speed > 0 ? (distance + SafetyDistance) / speed : std::numeric_limits<float>::infinity();
    ShowBody(true);
}

void EnemyProjectile::OnEnable() {
    Engine::EnabledList<EnemyProjectile>::Add(this);
}

void EnemyProjectile::OnDisable() {
    Engine::EnabledList<EnemyProjectile>::Remove(this);
}

const std::vector<EnemyProjectile*>& EnemyProjectile::All() {
    return Engine::EnabledList<EnemyProjectile>::Items();
}

void EnemyProjectile::ShowBody(bool flying) {
    if (auto* sprite = _projectileSprite.Get()) sprite->SetEnabled(false);
    if (auto* mesh = _projectileMesh.Get()) mesh->SetEnabled(flying);
    if (auto* particles = _onDestroyParticles.Get()) particles->SetActive(!flying);
    if (auto* t = trail()) t->SetEnabled(flying);
}

void EnemyProjectile::DestroyProjectile() {
    // An exploding projectile is already on its way back; an inactive one is back.
    if (_exploding || !gameObject()->activeInHierarchy()) return;
    _exploding = true;
    _isEnabled = false;
    ShowBody(false);
    StartRoutine(Explode());
}

Engine::Routine EnemyProjectile::Explode() {
    co_await Engine::WaitForSeconds(_explosionTime);
    _exploding = false;
    Projectile::DestroyProjectile();
}

void EnemyProjectile::OnTriggerEnter(Engine::Collider* other) {
    // An exploding or frozen projectile hurts nothing and reports nothing.
    if (!_isEnabled || _exploding) return;
    Stats::IDamageable* damageable = DamageableOn(other);
    if (!damageable) return;
    // A hit the health took pays the villain, dodged or reduced to nothing included, with the
    // projectile's whole damage; one refused (inside the hero's window, or on a dead hero) does not.
    if (damageable->Damage(_damage, transform()->position(), false, false, -1, 0, false) &&
        OnProjectileHit.HasListeners())
        OnProjectileHit.Invoke(_damage);
    DestroyProjectile();
}

void EnemyProjectile::OnCollisionEnter(const Engine::Collision& collision) {
    if (!_isEnabled || _ignoresWalls) return;
    Engine::GameObject* other = collision.gameObject();
    // Units are met through their triggers; their solid bodies are no walls.
    if (!other || other->GetComponent<Stats::IDamageable>()) return;
    if (!_isBouncy || !other->GetComponent<Map::IBounceable>() || collision.contactCount() == 0) {
        DestroyProjectile();
        return;
    }
    _damage *= BouncyDamageMultiplier;
    Reflect(collision.GetContact(0).normal);
}

}  // namespace Game::Unit::Projectile
