/*
 * Casts one uniform draw from 0 to 5 straight to the enum, so its six kinds must stay numbered 0
 * to 5 without gaps.
 */
#include "Game/Equipment/EquipmentPieceTypeFactory.h"

#include "engine/core/Random.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Equipment::EquipmentPieceTypeFactory)

namespace Game::Equipment {

Application::Data::Equipment::EquipmentPieceType EquipmentPieceTypeFactory::GetRandomEquipmentPieceType()
    const {
    return Application::Data::Equipment::EquipmentPieceType(
        Engine::Random::Range(0, NumberOfEquipmentPieceTypes));
}

}  // namespace Game::Equipment
