#include "Game/Unit/Stats/Health.h"

#include "engine/core/Random.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Stats::Health)

namespace Game::Unit::Stats {

void Health::Initialize(float baseHp, float damageReduction, float dodgeChance) {
    _damageReduction = damageReduction;
    _maxHp = _currentHp = baseHp;
    _dodgeChance = dodgeChance;
    _isAlive = true;
    _canBeDamaged = true;
    if (_window) StopRoutine(_window);
    _window = {};
}

void Health::LevelUp(float newMaxHp) {
    // A unit whose old maximum was 0 has no fraction to keep: it counts as full.
    float fraction = _maxHp > 0 ? _currentHp / _maxHp : 1.0f;
    _currentHp = fraction * newMaxHp;
    _maxHp = newMaxHp;
}

bool Health::Damage(float amount, const Engine::Vector3& origin, bool isCritical, bool ignoresDefense,
                    int damagerIndex, float pushBackForce, bool comesFromPlayer) {
    if (!_isAlive || !_canBeDamaged) return false;
    _canBeDamaged = _invulnerabilityTime <= 0;
    if (!ignoresDefense) amount = std::max(amount - _damageReduction, 0.0f);
    // Rolled on every hit that gets here, also when nothing is left to dodge.
    float dealtNow = Engine::Random::Value() <= _dodgeChance ? 0.0f : amount;
    _currentHp -= dealtNow;
    // "Not above 0" rather than "at most 0", so that hit points that are not a number still die.
    if (!(_currentHp > 0)) {
        _currentHp = 0;
        _isAlive = false;
        if (OnDead.HasListeners())
            OnDead.Invoke({gameObject(), dealtNow, isCritical, origin, damagerIndex, comesFromPlayer});
        return true;
    }
    if (OnDamaged.HasListeners())
        OnDamaged.Invoke(
            {gameObject(), dealtNow, _currentHp, isCritical, origin, pushBackForce, comesFromPlayer});
    // Without a window the unit stays hittable, so there is nothing to wait for.
    if (_invulnerabilityTime <= 0) return true;
    if (gameObject()->activeInHierarchy())
        _window = StartRoutine(InvulnerabilityWindow());
    else
        _canBeDamaged = true;  // no routine runs on an inactive object: never leave it unhittable
    return true;
}

Engine::Routine Health::InvulnerabilityWindow() {
    co_await Engine::WaitForSeconds(_invulnerabilityTime);
    _canBeDamaged = true;
}

void Health::Heal(float amount) {
    if (!_isAlive) return;
    _currentHp = std::min(_currentHp + amount, _maxHp);
    if (OnHealed.HasListeners()) OnHealed.Invoke({gameObject(), amount, _currentHp});
}

}  // namespace Game::Unit::Stats
