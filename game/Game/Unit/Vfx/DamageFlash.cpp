#include "Game/Unit/Vfx/DamageFlash.h"

#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Vfx::DamageFlash)

namespace Game::Unit::Vfx {

// Only the latest restore is cancelled: one still pending from an earlier flash stays.
void DamageFlash::Initialize() {
    StopFlash();
    if (!_restoreAt.empty()) _restoreAt.pop_back();
}

void DamageFlash::Flash() {
    // A flash on an inactive object could never be restored; it shows nothing instead.
    if (!gameObject()->activeInHierarchy()) return;
    ShowFlash();
    _restoreAt.push_back(Engine::Time::timeAsDouble() + double(_flashLength));
}

void DamageFlash::Update() {
    if (_restoreAt.empty()) return;
    const double now = Engine::Time::timeAsDouble() + 1e-7;  // the tolerance of timed waits
    for (size_t i = 0; i < _restoreAt.size();) {
        if (_restoreAt[i] <= now) {
            _restoreAt.erase(_restoreAt.begin() + long(i));
            StopFlash();
        } else {
            ++i;
        }
    }
}

}  // namespace Game::Unit::Vfx
