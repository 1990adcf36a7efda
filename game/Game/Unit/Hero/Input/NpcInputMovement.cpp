#include "Game/Unit/Hero/Input/NpcInputMovement.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::Input::NpcInputMovement)

namespace Game::Unit::Hero::Input {

void NpcInputMovement::MoveTowards(const Engine::Vector3& targetPosition) {
    // A stopped hero (dead, or the match over) stays where it is: a walk started now would report a
    // stop later, and the stop switches the shooter back on.
    if (!_isEnabled) return;
    const Engine::Vector3 here = transform()->position();
    _targetPosition = {targetPosition.x, here.y, targetPosition.z};
    StartMovement();
    if (auto* agent = _navMeshAgent.Get()) {
        agent->SetDestination(_targetPosition);
        agent->SetSpeed(_movementSpeed);
    }
    if (OnDirectionChanged.HasListeners()) OnDirectionChanged.Invoke(_targetPosition.x - here.x);
}

void NpcInputMovement::StopMoving() {
    _targetPosition = transform()->position();
    StopMovement();
    if (auto* agent = _navMeshAgent.Get()) agent->SetSpeed(0);
}

void NpcInputMovement::Update() {
    if (!_isEnabled) {
        StopMovement();
        return;
    }
    const Engine::Vector3 here = transform()->position();
    const float dx = here.x - _targetPosition.x, dz = here.z - _targetPosition.z;
    if (dx * dx + dz * dz < PositionOffset * PositionOffset) {
        StopMovement();
        if (OnDestinationReached.HasListeners()) OnDestinationReached.Invoke();
    }
}

}  // namespace Game::Unit::Hero::Input
