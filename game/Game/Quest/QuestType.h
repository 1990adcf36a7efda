#pragma once
#include "engine/serialize/Enum.h"

namespace Game::Quest {

/// The kind of a whole quest; its member name is also reported to analytics as the game type.
AQ_ENUM(QuestType, int, FindKeyAndChest = 0, CollectCoins = 1, KillEnemies = 2, Tutorial = 3,
        CollectSouls = 4)

}  // namespace Game::Quest
