#pragma once
#include "engine/serialize/Enum.h"

namespace Application::Data::Equipment {

/// The stat an extra boost of a piece raises.
AQ_ENUM(EquipmentBoostType, int, VisionRadius = 0, Magnet = 1, CriticalChance = 2, CriticalDamage = 3,
        DamageReduction = 4, Attack = 5, AttackSpeed = 6, MovementSpeed = 7, DodgeChance = 8,
        LevelUpHealing = 9, MaxHp = 10)

}  // namespace Application::Data::Equipment
