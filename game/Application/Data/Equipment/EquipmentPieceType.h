#pragma once
#include "engine/serialize/Enum.h"

namespace Application::Data::Equipment {

/// The six kinds of equipment; the value is also the equipment slot and the kind of material.
AQ_ENUM(EquipmentPieceType, int, Helm = 0, Armor = 1, Boots = 2, Cape = 3, Locket = 4, Ring = 5)

}  // namespace Application::Data::Equipment
