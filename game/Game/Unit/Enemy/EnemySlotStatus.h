#pragma once
#include "engine/serialize/Enum.h"

namespace Game::Unit::Enemy {

/// The state of one of the villain's enemy slots: `Empty` holds no kind yet; `Disabled` holds one but
/// queues its summons and recharges nothing (after the match's end); `Enabled` recharges and summons.
AQ_ENUM(EnemySlotStatus, int, Empty = 0, Disabled = 1, Enabled = 2)

}  // namespace Game::Unit::Enemy
