#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/serialize/Reflection.h"

namespace Engine {
class Collider;
}

namespace Game::Unit::Stats {

/// Hurts whatever damageable thing stays inside its object's trigger, once per cooldown in total
/// (not once per unit inside). Enemies carry one; the arena's hazards derive from it.
class ContactDamage : public Engine::Behaviour {
    AQ_COMPONENT(ContactDamage, Engine::Behaviour)
    float _damageCoolDown = 1;  ///< seconds between two hits
    AQ_FIELDS(_damageCoolDown)

public:
    /// After each hit, with the touch's damage (before the target's reduction), whatever the target's
    /// health made of it: a refused or dodged hit is reported too.
    Engine::Event<float> OnContactDamageHit;

    /// Enabled and disarmed; the timer keeps its value.
    void Initialize(float damage);
    /// Enabled and disarmed until the timer next elapses.
    void Enable();
    void Disable() { _isEnabled = false; }
    void LevelUp(float newDamage) { _damage = newDamage; }

    /// The damage of a hit on `other`.
    virtual float CalculateDamage(const Engine::Collider* other);
    /// True for hazards: their hits ignore the target's damage reduction.
    virtual bool IgnoresDefense() const { return false; }

    void Update() override;
    void OnTriggerStay(Engine::Collider* other) override;

    bool IsEnabled() const { return _isEnabled; }
    bool CanDamage() const { return _canDamage; }
    float DamageAmount() const { return _damage; }
    float DamageCoolDown() const { return _damageCoolDown; }

private:
    float _damage = 0;
    bool _isEnabled = false;
    bool _canDamage = false;
    float _currentDamageCoolDown = 0;
};

}  // namespace Game::Unit::Stats
