/*
 * Passes a unit's running, dying and restarting to its animator as parameters; without an animator
 * only the running flag is kept.
 */
#include "Game/Unit/UnitVisuals.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::UnitVisuals)

namespace Game::Unit {

void UnitVisuals::Initialize() {
    _isRunning = false;
    if (auto* a = animator()) a->SetBool(Run, false);
}

void UnitVisuals::PauseVisuals() {
    if (auto* a = animator()) a->SetEnabled(false);
}

void UnitVisuals::ResumeVisuals() {
    if (auto* a = animator()) a->SetEnabled(true);
}

void UnitVisuals::RunAnimation(bool isRunning) {
    _isRunning = isRunning;
    if (auto* a = animator()) a->SetBool(Run, isRunning);
}

void UnitVisuals::DieAnimation() {
    if (auto* a = animator()) {
        // An idle trigger still waiting could pull the unit out of its death animation.
        a->ResetTrigger(Idle);
        a->SetTrigger(Die);
    }
}

void UnitVisuals::RestartAnimation() {
    if (auto* a = animator()) {
        // Rebinding resets the state machine, so the triggers are set after it.
        a->Rebind();
        a->ResetTrigger(Die);
        a->SetTrigger(Idle);
    }
}

}  // namespace Game::Unit
