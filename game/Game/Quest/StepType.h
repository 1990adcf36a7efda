#pragma once
#include "engine/serialize/Enum.h"

namespace Game::Quest {

/// What a quest step counts; also picks the quest icon's picture.
AQ_ENUM(StepType, int, Key = 0, Chest = 1, Coin = 2, Enemy = 3, Soul = 4)

}  // namespace Game::Quest
