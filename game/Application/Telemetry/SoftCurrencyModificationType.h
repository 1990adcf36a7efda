#pragma once
#include "engine/serialize/Enum.h"

namespace Application::Telemetry {

/// Why a reported balance changed.
AQ_ENUM(SoftCurrencyModificationType, int, LevelCompletedReward = 0, TalentUpgrade = 1, EquipmentLevelUp = 2)

}  // namespace Application::Telemetry
