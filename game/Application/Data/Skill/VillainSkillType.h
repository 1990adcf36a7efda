#pragma once
#include "engine/serialize/Enum.h"

namespace Application::Data::Skill {

/// The enemy kinds a villain fills its slots with. No member has the value 3.
AQ_ENUM(VillainSkillType, int, Slime = 0, Mushroom = 1, Crab = 2, Bat = 4, Crocodile = 5)

}  // namespace Application::Data::Skill
