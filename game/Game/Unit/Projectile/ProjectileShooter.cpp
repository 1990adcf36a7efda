/*
 * Fires shots from the muzzles of an aiming rig, at once or after a delay. Schedule fires directly
 * or queues; Update later takes due entries out of the queue and passes them to Fire, which picks
 * the forward or angled method, and both end in the derived class's ShotProjectile. Target and
 * direction are worked out at firing time, so a delayed shot follows a moving target and is
 * dropped when the rig holds no living one.
 */
#include "Game/Unit/Projectile/ProjectileShooter.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

namespace Game::Unit::Projectile {

void ProjectileShooter::Initialize(
    float damage, float cooldown, float speed, float detectionDistance,
    std::shared_ptr<const Application::Data::Unit::ProjectileData> projectileData) {
    _projectileData = std::move(projectileData);
    RotatingAnchors* rig = _rotatingAnchors.Get();
    if (rig) rig->Initialize(detectionDistance);
    _initialSpeed = _speed = speed;
    _cooldown = cooldown;
    _initialDamage = damage;
    _extraLevelDamageFactor = 1;
    _extraSkillDamage = 0;
    // Pooled enemies are set up again on every reuse: the relays are attached once per rig.
    if (_relayedRig.Get()) {
        // The tokens belong to the rig that issued them, so removal goes through _relayedRig,
        // which may differ from the current rig.
        _relayedRig->OnUnitFound.Remove(_foundRelay);
        _relayedRig->OnUnitLost.Remove(_lostRelay);
    }
    _relayedRig = rig;
    if (rig) {
        _foundRelay = rig->OnUnitFound.Add(this, &ProjectileShooter::RelayFound);
        _lostRelay = rig->OnUnitLost.Add(this, &ProjectileShooter::RelayLost);
    }
    // Comes last because enabling the rig looks for a target at once, and the events this raises
    // can now reach the shooter's listeners.
    Enable();
}

void ProjectileShooter::Enable() {
    if (auto* rig = _rotatingAnchors.Get()) rig->Enable();
    _isEnabled = true;
}

void ProjectileShooter::Disable() {
    if (auto* rig = _rotatingAnchors.Get()) rig->Disable();
    // Only the waiting queue is cleared: a shot fired from Update may lead here while _dueShots is
    // being walked, and the flag below stops that loop.
    _pendingShots.clear();
    _isEnabled = false;
}

void ProjectileShooter::DisableRotation() {
    if (auto* rig = _rotatingAnchors.Get()) rig->Disable();
}

Unit* ProjectileShooter::LivingTarget() const {
    RotatingAnchors* rig = _rotatingAnchors.Get();
    Unit* target = rig ? rig->UnitTarget() : nullptr;
    return target && target->IsAlive() ? target : nullptr;
}

Engine::Vector3 ProjectileShooter::RigFacing() const {
    RotatingAnchors* rig = _rotatingAnchors.Get();
    // The rig aims along its local +x, hence right(); without a rig the shooter's own forward axis
    // is used.
    Engine::Vector3 facing = rig ? rig->transform()->right() : transform()->forward();
    facing.y = 0;
    return Engine::Math::Normalized(facing);
}

void ProjectileShooter::ShotForwardProjectile(Engine::Transform* otherAnchor, Engine::Transform* centerAnchor,
                                              bool isLastShot) {
    Unit* target = LivingTarget();
    if (!target || !otherAnchor || !centerAnchor) return;
    // With the centre at (0,0,0), a side muzzle at (1,0,0) and the target at (0,0,10), the
    // direction is (0,0,10) and the shot runs one unit beside the centre line.
    Engine::Vector3 direction = target->transform()->position() - centerAnchor->position();
    if (Engine::Math::Normalized(direction) == Engine::Vector3(0.0f)) direction = RigFacing();
    ShotProjectile(direction, otherAnchor->position(), target, isLastShot);
}

void ProjectileShooter::ShotAngledProjectile(float angle, Engine::Transform* anchor, bool isLastShot) {
    Unit* target = LivingTarget();
    if (!target || !anchor) return;
    Engine::Vector3 origin = anchor->position();
    Engine::Vector3 toTarget = target->transform()->position() - origin;
    if (Engine::Math::Normalized(toTarget) == Engine::Vector3(0.0f)) toTarget = RigFacing();
    // Turning about the vertical keeps the height difference and the length, so the vector passed
    // on is as long as the distance to the target, not 1.
    ShotProjectile(Engine::Math::AngleAxis(angle, Engine::Math::Up()) * toTarget, origin, target, isLastShot);
}

void ProjectileShooter::Schedule(PendingShot shot, float delaySeconds) {
    if (delaySeconds <= 0) {
        Fire(shot);
        return;
    }
    // Kept in double: after some seconds of play a float could no longer resolve the small
    // tolerance used in Update.
    shot.fireAt = Engine::Time::timeAsDouble() + double(delaySeconds);
    _pendingShots.push_back(std::move(shot));
}

void ProjectileShooter::Fire(const PendingShot& shot) {
    switch (shot.kind) {
        case PendingShot::Kind::Forward:
            ShotForwardProjectile(shot.anchor.Get(), shot.center.Get(), shot.isLastShot);
            break;
        case PendingShot::Kind::Angled:
            ShotAngledProjectile(shot.angle, shot.anchor.Get(), shot.isLastShot);
            break;
        case PendingShot::Kind::RandomAngle:
            // Drawn when the shot fires, so each shot of a burst gets its own angle; a spread of
            // 15 gives -15 to 15 degrees.
            ShotAngledProjectile(Engine::Random::Range(-shot.angle, shot.angle), shot.anchor.Get(),
                                 shot.isLastShot);
            break;
    }
}

void ProjectileShooter::Update() {
    if (_pendingShots.empty()) return;
    // Same tolerance as timed waits, so a delay of 12 frames at 60 per second fires on the 12th.
    const double now = Engine::Time::timeAsDouble() + 1e-7;
    _dueShots.clear();
    for (size_t i = 0; i < _pendingShots.size();) {
        if (_pendingShots[i].fireAt <= now) {
            // Moved out before anything fires, since firing may schedule or cancel shots and so
            // change _pendingShots under the loop.
            _dueShots.push_back(std::move(_pendingShots[i]));
            _pendingShots.erase(_pendingShots.begin() + long(i));
        } else {
            // Advances only when nothing was erased; after an erase the next entry already sits at
            // index i.
            ++i;
        }
    }
    // Due shots go in the order they were scheduled; one may cancel the rest (a shooter disabled).
    for (const PendingShot& shot : _dueShots) {
        if (!_isEnabled) break;
        Fire(shot);
    }
    _dueShots.clear();
}

// Like a routine, a pending shot ends when its object is switched off (a pooled enemy going back).
void ProjectileShooter::OnDisable() {
    _pendingShots.clear();
}

}  // namespace Game::Unit::Projectile
