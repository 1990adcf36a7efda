#include "Game/Unit/Stats/ContactDamage.h"

#include "Game/Unit/Stats/IDamageable.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Stats::ContactDamage)

namespace Game::Unit::Stats {

void ContactDamage::Initialize(float damage) {
    _damage = damage;
    _isEnabled = true;
    _canDamage = false;
}

void ContactDamage::Enable() {
    _isEnabled = true;
    _canDamage = false;
}

float ContactDamage::CalculateDamage(const Engine::Collider* /*other*/) {
    return _damage;
}

void ContactDamage::Update() {
    if (!_isEnabled) return;
    _currentDamageCoolDown += Engine::Time::deltaTime();
    if (_currentDamageCoolDown >= _damageCoolDown) {
        _currentDamageCoolDown -= _damageCoolDown;
        _canDamage = true;
    }
}

void ContactDamage::OnTriggerStay(Engine::Collider* other) {
    if (!_isEnabled || !_canDamage || !other) return;
    auto* damageable = other->gameObject()->GetComponent<IDamageable>();
    if (!damageable) return;  // stays armed
    _canDamage = false;
    float damage = CalculateDamage(other);
    // Reported whatever the hit did (refused, dodged or reduced), with the touch's whole damage: each
    // touch pays the villain, and that sets its pace through a match.
    damageable->Damage(damage, transform()->position(), false, IgnoresDefense(), -1, 0, false);
    if (OnContactDamageHit.HasListeners()) OnContactDamageHit.Invoke(damage);
}

}  // namespace Game::Unit::Stats
