/*
 * Picks an entry from the shared equipment catalogue, at random or by Id, and wraps its Id in a
 * new piece; a missing entry gives a null pointer, which callers must check.
 */
#include "Game/Equipment/EquipmentPieceFactory.h"

#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "engine/core/Random.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Equipment::EquipmentPieceFactory)

namespace Game::Equipment {

using Application::Data::Equipment::EquipmentDataManager;

std::shared_ptr<EquipmentPieceInstance> EquipmentPieceFactory::GenerateRandomEquipmentPiece() const {
    const auto& pool = EquipmentDataManager::Instance()->GetEquipmentPiecesPool();
    // The store refuses an empty catalogue at load; drawing from one would index nothing.
    if (pool.empty()) return nullptr;
    // The upper bound is exclusive: with 3 entries the index is 0, 1 or 2.
    const auto& data = pool[size_t(Engine::Random::Range(0, int(pool.size())))];
    // A null catalogue entry yields no piece.
    return data ? std::make_shared<EquipmentPieceInstance>(data->Id()) : nullptr;
}

std::shared_ptr<EquipmentPieceInstance> EquipmentPieceFactory::GenerateEquipmentPieceById(int id) const {
    auto data = EquipmentDataManager::Instance()->GetEquipmentPieceData(id);
    return data ? std::make_shared<EquipmentPieceInstance>(data->Id()) : nullptr;
}

}  // namespace Game::Equipment
