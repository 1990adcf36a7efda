#pragma once
#include <memory>
#include <vector>
#include "engine/core/Behaviour.h"

#include "Application/Data/Unit/ProjectileData.h"
#include "Game/Unit/Projectile/Projectile.h"
#include "Game/Unit/Projectile/RotatingAnchors.h"

namespace Game::Unit::Projectile {

/// Turns a unit's attack into projectiles fired from the muzzles of its aiming rig.
class ProjectileShooter : public Engine::Behaviour {
    AQ_COMPONENT(ProjectileShooter, Engine::Behaviour)
    Engine::Ref<RotatingAnchors> _rotatingAnchors;  ///< aiming rig and muzzles
    AQ_FIELDS(_rotatingAnchors)

public:
    /// Relayed from the rig: every frame while it holds a target / holds none.
    Engine::Event<Engine::Transform*> OnTargetFound;
    Engine::Event<> OnTargetLost;

    virtual void Initialize(float damage, float cooldown, float speed, float detectionDistance,
                            std::shared_ptr<const Application::Data::Unit::ProjectileData> projectileData);
    /// One volley.
    virtual void ShootProjectiles() = 0;
    /// One projectile from `origin` along `direction`.
    virtual void ShotProjectile(const Engine::Vector3& direction, const Engine::Vector3& origin, Unit* target,
                                bool isLastShot) = 0;

    /// Rig on and searching at once; the shooter may fire.
    void Enable();
    /// Rig reset and off, pending delayed shots cancelled; nothing fires.
    void Disable();
    /// Rig reset and off; the shooter itself stays enabled (a hero on the move).
    void DisableRotation();

    /// From `otherAnchor` parallel to the line from `centerAnchor` to the target (a side muzzle's shot
    /// flies beside the centre one); only while the rig holds a living target.
    void ShotForwardProjectile(Engine::Transform* otherAnchor, Engine::Transform* centerAnchor,
                               bool isLastShot);
    /// From `anchor` toward the target turned by `angle` degrees about the vertical; only while the rig
    /// holds a living target.
    void ShotAngledProjectile(float angle, Engine::Transform* anchor, bool isLastShot);

    float Cooldown() const { return _cooldown; }
    bool IsEnabled() const { return _isEnabled; }
    float InitialDamage() const { return _initialDamage; }
    float Speed() const { return _speed; }
    float InitialSpeed() const { return _initialSpeed; }
    float ExtraSkillDamage() const { return _extraSkillDamage; }
    float ExtraLevelDamageFactor() const { return _extraLevelDamageFactor; }
    RotatingAnchors* Rig() const { return _rotatingAnchors.Get(); }
    int PendingShotCount() const { return int(_pendingShots.size()); }

    void Update() override;
    void OnDisable() override;

protected:
    /// A shot fired later: multishot repeats and mushroom bursts.
    struct PendingShot {
        enum class Kind { Forward, Angled, RandomAngle } kind = Kind::Angled;
        double fireAt = 0;  ///< scaled time
        float angle = 0;    ///< degrees; the spread of a random angle
        Engine::Ref<Engine::Transform> anchor;
        Engine::Ref<Engine::Transform> center;  ///< forward shots only
        bool isLastShot = false;
    };
    /// Fires `shot` after `delaySeconds` of scaled time (at once for 0 or less).
    void Schedule(PendingShot shot, float delaySeconds);
    void Fire(const PendingShot& shot);
    /// A living target held by the rig, or nullptr.
    Unit* LivingTarget() const;
    /// Where the rig aims, flat: used when a shot's own direction has collapsed to nothing (a target
    /// straight above the muzzle), so that no projectile is sent along a zero direction.
    Engine::Vector3 RigFacing() const;

    float _extraLevelDamageFactor = 1;
    float _extraSkillDamage = 0;
    float _initialDamage = 0;
    float _speed = 0;
    float _initialSpeed = 0;
    float _cooldown = 0;
    bool _isEnabled = false;
    std::shared_ptr<const Application::Data::Unit::ProjectileData> _projectileData;

private:
    void RelayFound(Engine::Transform* target) {
        if (OnTargetFound.HasListeners()) OnTargetFound.Invoke(target);
    }
    void RelayLost() {
        if (OnTargetLost.HasListeners()) OnTargetLost.Invoke();
    }
    Engine::EventToken _foundRelay, _lostRelay;
    Engine::Ref<RotatingAnchors> _relayedRig;
    std::vector<PendingShot> _pendingShots;
    std::vector<PendingShot> _dueShots;
};

}  // namespace Game::Unit::Projectile
