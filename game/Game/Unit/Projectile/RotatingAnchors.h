#pragma once
#include "Game/Unit/UnitFinder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Projectile {

/// The aiming rig of a shooter: keeps the nearest target of its finder (searched at a fixed interval),
/// turns toward it about the vertical axis (the rig's local +x faces the target) and carries the three
/// muzzles. It shows the target mark of the enemy it holds.
class RotatingAnchors : public Engine::Behaviour {
    AQ_COMPONENT(RotatingAnchors, Engine::Behaviour)
    Engine::Ref<UnitFinder> _unitFinder;
    Engine::Ref<Engine::Transform> _centerAnchor;
    Engine::Ref<Engine::Transform> _leftAnchor;
    Engine::Ref<Engine::Transform> _rightAnchor;
    float _rotationSpeed = 10;        ///< turning rate factor (fraction of the way per second)
    float _refreshTargetTime = 0.2f;  ///< seconds between target searches
    AQ_FIELDS(_unitFinder, _centerAnchor, _leftAnchor, _rightAnchor, _rotationSpeed, _refreshTargetTime)

public:
    /// Raised every frame while a target is held, with its transform.
    Engine::Event<Engine::Transform*> OnUnitFound;
    /// Raised every frame while no target is held.
    Engine::Event<> OnUnitLost;

    void Initialize(float detectionDistance);
    void Enable();
    void Disable();
    void ResetRotation();
    /// The per-frame step: search when the timer elapses, then hold, turn and mark.
    void LookForTarget();
    void Update() override { LookForTarget(); }

    Engine::Transform* LeftAnchor() const { return _leftAnchor.Get(); }
    Engine::Transform* RightAnchor() const { return _rightAnchor.Get(); }
    Engine::Transform* CenterAnchor() const { return _centerAnchor.Get(); }
    Unit* UnitTarget() const { return _unitTarget.Get(); }
    UnitFinder* Finder() const { return _unitFinder.Get(); }
    bool IsEnabled() const { return _isEnabled; }
    float CurrentRefreshTargetTime() const { return _currentRefreshTargetTime; }

private:
    void RotateTowardsTarget(const Unit& target);

    bool _isEnabled = false;
    Engine::Ref<Unit> _unitTarget;
    float _currentRefreshTargetTime = 0;
    Engine::Ref<Unit> _target;
};

}  // namespace Game::Unit::Projectile
