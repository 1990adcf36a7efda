#pragma once
#include <vector>

#include "Game/Map/CoinHotSpot.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Map {

/// Marks the dense clusters of the map's coins with hot spots, which computer heroes head for.
class CoinHotSpotManager : public Engine::Behaviour {
    AQ_COMPONENT(CoinHotSpotManager, Engine::Behaviour)
    float _hotSpotRespawnTime = 5;  ///< seconds a hot spot stays disabled once a hero walked into it
    AQ_FIELDS(_hotSpotRespawnTime)

public:
    static constexpr int MinCoinItemDensityForHotspot = 5;
    static constexpr float CoinItemDensityDistance = 0.75f;
    static constexpr float MinDistanceBetweenHotSpots = 1.9f;

    static CoinHotSpotManager* Instance() { return instance_.Get(); }
    void Awake() override;

    /// Greedy over the map's coins in their order: a coin with at least five coins (itself included)
    /// within 0.75 gets a hot spot, unless one already made lies within 1.9 of it.
    void Initialize();
    const std::vector<Engine::Ref<CoinHotSpot>>& GetHotSpots() const { return hotSpotsList; }

private:
    std::vector<Engine::Ref<CoinHotSpot>> hotSpotsList;
    static inline Engine::Ref<CoinHotSpotManager> instance_;
};

}  // namespace Game::Map
