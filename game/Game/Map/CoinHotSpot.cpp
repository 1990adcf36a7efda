/*
 * Switches a coin cluster's marker off when told to and back on after a wait.
 */
#include "Game/Map/CoinHotSpot.h"

#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Map::CoinHotSpot)

namespace Game::Map {

void CoinHotSpot::Initialize(float hotSpotRespawnTime) {
    _hotSpotRespawnTime = hotSpotRespawnTime;
    _isEnabled = true;
}

// Waits overlap: with 5 seconds, calls at 0 and 3 enable it again at 5. An inactive object starts
// no wait.
void CoinHotSpot::DisableCoinHotSpot() {
    _isEnabled = false;
    if (gameObject()->activeInHierarchy()) StartRoutine(EnableLater(_hotSpotRespawnTime));
}

Engine::Routine CoinHotSpot::EnableLater(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    _isEnabled = true;
}

void CoinHotSpot::ReleaseBackToPool() {
    if (auto pool = Pool.lock()) pool->Release(this);
}

}  // namespace Game::Map
