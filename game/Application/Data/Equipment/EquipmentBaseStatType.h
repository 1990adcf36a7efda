#pragma once
#include "engine/serialize/Enum.h"

namespace Application::Data::Equipment {

/// The base stat a piece raises.
AQ_ENUM(EquipmentBaseStatType, int, Attack = 0, Hp = 1)

}  // namespace Application::Data::Equipment
