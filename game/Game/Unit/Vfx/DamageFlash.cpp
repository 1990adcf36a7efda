#include "Game/Unit/Vfx/DamageFlash.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Vfx::DamageFlash)

namespace Game::Unit::Vfx {

void DamageFlash::Initialize() {
    StopFlash();
    if (_flashCoroutine) StopRoutine(_flashCoroutine);
    _flashCoroutine = {};
}

void DamageFlash::Flash() {
    // A flash on an inactive object could never be restored; it shows nothing instead.
    if (!gameObject()->activeInHierarchy()) return;
    ShowFlash();
    _flashCoroutine = StartRoutine(RestoreAfterFlash());
}

Engine::Routine DamageFlash::RestoreAfterFlash() {
    co_await Engine::WaitForSeconds(_flashLength);
    StopFlash();
}

}  // namespace Game::Unit::Vfx
