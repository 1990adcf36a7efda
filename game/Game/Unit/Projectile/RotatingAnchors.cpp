/*
 * Turns an aiming rig toward the living unit its finder last returned. LookForTarget runs on
 * Initialize, Enable and each Update: it searches when the timer is due, then drops the target or
 * turns to it before raising OnUnitFound. The search result stays in _target and is checked for
 * life on every call, so a dead unit is let go without waiting for the next search.
 */
#include "Game/Unit/Projectile/RotatingAnchors.h"

#include "Game/Unit/Enemy/Enemy.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Projectile::RotatingAnchors)

namespace Game::Unit::Projectile {

namespace {
void SetMark(Unit* unit, bool shown) {
    // A null unit or one that is not an Enemy fails the cast and is skipped.
    if (auto* enemy = dynamic_cast<Enemy::Enemy*>(unit)) {
        if (shown)
            enemy->EnableTargetMark();
        else
            enemy->DisableTargetMark();
    }
}
}  // namespace

void RotatingAnchors::Initialize(float detectionDistance) {
    if (auto* finder = _unitFinder.Get()) finder->Initialize(detectionDistance);
    ResetRotation();
    _isEnabled = true;
    LookForTarget();
}

void RotatingAnchors::Enable() {
    _isEnabled = true;
    LookForTarget();
}

void RotatingAnchors::Disable() {
    ResetRotation();
    _isEnabled = false;
}

// A roll of one degree, not the identity: the rig's rest pose as authored.
void RotatingAnchors::ResetRotation() {
    transform()->SetRotation(Engine::Math::Euler(0, 0, 1));
}

void RotatingAnchors::LookForTarget() {
    if (!_isEnabled) return;
    _currentRefreshTargetTime += Engine::Time::deltaTime();
    if (_currentRefreshTargetTime >= _refreshTargetTime) {
        // Subtracted rather than zeroed to keep the overshoot: 0.21 against 0.2 carries 0.01 into
        // the next interval.
        _currentRefreshTargetTime -= _refreshTargetTime;
        UnitFinder* finder = _unitFinder.Get();
        _target = finder ? finder->FindUnit(nullptr) : nullptr;
    }
    // Unmarked first because the target may have changed; one still held is marked again below.
    SetMark(_unitTarget.Get(), false);
    Unit* target = _target.Get();
    if (!target || !target->IsAlive()) {
        if (OnUnitLost.HasListeners()) OnUnitLost.Invoke();
        _unitTarget.Reset();
        return;
    }
    _unitTarget = target;
    RotateTowardsTarget(*target);
    if (OnUnitFound.HasListeners()) OnUnitFound.Invoke(target->transform());
    SetMark(target, true);
}

void RotatingAnchors::RotateTowardsTarget(const Unit& target) {
    Engine::Vector3 d = Engine::Math::Normalized(target.transform()->position() - transform()->position());
    if (d.x == 0 && d.z == 0) return;
    float heading = std::atan2(d.x, d.z) * Engine::Math::Rad2Deg;
    if (heading < 0) heading += 360;
    // The 90 degrees bring local +x onto the target: one along world +x has heading 90 and needs
    // yaw 0.
    Engine::Quaternion goal = Engine::Math::Euler(0, heading - 90, 0);
    // Capped so that a long frame cannot overshoot: 0.15 seconds at speed 10 gives 1.5, used as 1.
    float fraction = std::min(Engine::Time::deltaTime() * _rotationSpeed, 1.0f);
    transform()->SetRotation(Engine::Math::Slerp(transform()->rotation(), goal, fraction));
}

}  // namespace Game::Unit::Projectile
