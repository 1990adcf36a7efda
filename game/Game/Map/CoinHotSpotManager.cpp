/*
 * Turns the map's coin positions into a short list of hot spots, once the placeholder manager
 * holds its coins and the item manager can spawn. Each coin is weighed against all the others,
 * then against the spots already chosen.
 */
#include "Game/Map/CoinHotSpotManager.h"

#include "Game/Collectible/ItemManager.h"
#include "Game/Map/PlaceHolders/PlaceHolderManager.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Map::CoinHotSpotManager)

namespace Game::Map {

using Engine::Vector3;

void CoinHotSpotManager::Awake() {
    instance_ = this;
    hotSpotsList.clear();
}

void CoinHotSpotManager::Initialize() {
    auto* placeholders = PlaceHolders::PlaceHolderManager::Instance();
    auto* items = Collectible::ItemManager::Instance();
    if (!placeholders || !items) {
        Engine::Log::Error("{0}: hot spots need the placeholder manager and the item manager",
                           gameObject()->DebugName());
        return;
    }
    std::vector<Vector3> coins;
    for (const auto& ref : placeholders->GetCoinList())
        if (const Collectible::XpItem* coin = ref.Get()) coins.push_back(coin->transform()->position());
    // Five coins in a row 0.2 apart: the first has only four within 0.75 and is passed over, the
    // second has five and gets the spot, and the rest lie within 1.9 of it.
    for (const Vector3& at : coins) {
        int density = 0;
        for (const Vector3& other : coins)
            if (glm::length(other - at) <= CoinItemDensityDistance) ++density;
        if (density < MinCoinItemDensityForHotspot) continue;
        bool near = false;
        for (const auto& spot : hotSpotsList)
            if (const CoinHotSpot* s = spot.Get())
                near = near || glm::length(s->transform()->position() - at) <= MinDistanceBetweenHotSpots;
        if (near) continue;
        CoinHotSpot* spot = items->SpawnCoinHotSpot(at);
        // A failed spawn adds nothing to the list, so a later coin of the same cluster can still
        // get the spot.
        if (!spot) continue;
        spot->gameObject()->SetActive(true);
        spot->Initialize(_hotSpotRespawnTime);
        hotSpotsList.emplace_back(spot);
    }
}

}  // namespace Game::Map
