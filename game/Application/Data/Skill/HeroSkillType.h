#pragma once
#include "engine/serialize/Enum.h"

namespace Application::Data::Skill {

/// The hero skills drawn at match start.
AQ_ENUM(HeroSkillType, int, FrontArrows = 0, MultiShot = 1, DiagonalArrows = 2, SideArrows = 3, Ricochet = 4,
        BouncyWalls = 5, AttackBoost = 6, AttackSpeedBoost = 7, CritMaster = 8)

}  // namespace Application::Data::Skill
