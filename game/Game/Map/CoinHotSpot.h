#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectPool.h"
#include "engine/serialize/Reflection.h"

namespace Game::Map {

/// A marker on a dense cluster of the map's coins, with a trigger that computer heroes walk into. A
/// spot that is walked into is disabled for a while, so that the others look elsewhere. Pooled by the
/// item manager.
class CoinHotSpot : public Engine::Behaviour {
    AQ_COMPONENT(CoinHotSpot, Engine::Behaviour)
    float _hotSpotRespawnTime = 5;  ///< seconds a disabled spot stays disabled
    AQ_FIELDS(_hotSpotRespawnTime)

public:
    /// The item manager's hot spot pool.
    std::weak_ptr<Engine::ObjectPool<CoinHotSpot>> Pool;

    void Awake() override { _isEnabled = true; }
    /// The respawn time; enabled.
    void Initialize(float hotSpotRespawnTime);
    bool IsEnabled() const { return _isEnabled; }
    void EnableCoinHotSpot() { _isEnabled = true; }
    /// Disabled now, enabled again the respawn time later (each call on its own clock).
    void DisableCoinHotSpot();
    void ReleaseBackToPool();

private:
    Engine::Routine EnableLater(float seconds);

    bool _isEnabled = true;
};

}  // namespace Game::Map
