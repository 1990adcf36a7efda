#pragma once
#include "engine/serialize/Enum.h"

namespace Application::Data::Unit::Hero::Talent {

/// A talent; the value is also its index in TalentsData::Talents, on the talents screen and in the saved
/// level keys.
AQ_ENUM(TalentType, int, Strength = 0, Power = 1, Armor = 2, Agile = 3, Recover = 4, Glory = 5, Magnet = 6,
        Light = 7, Boots = 8)

}  // namespace Application::Data::Unit::Hero::Talent
