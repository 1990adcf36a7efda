#pragma once
#include "engine/serialize/Enum.h"

namespace Game::Unit::Hero {

/// A hero's colour; its key and chest are drawn in it. The player's hero is Green.
AQ_ENUM(HeroColor, int, Blue = 0, Green = 1, Orange = 2, Yellow = 3)

}  // namespace Game::Unit::Hero
