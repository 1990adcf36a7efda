#pragma once
#include "engine/serialize/Enum.h"

namespace Application::Telemetry {

/// A currency whose balance change is reported; a material's value is its EquipmentPieceType + 1.
AQ_ENUM(SoftCurrencyType, int, Gold = 0, HelmMaterial = 1, ArmorMaterial = 2, BootsMaterial = 3,
        CapeMaterial = 4, LocketMaterial = 5, RingMaterial = 6)

}  // namespace Application::Telemetry
