#pragma once
#include "Game/Unit/AI/SeekKeyItem.h"

namespace Game::Unit::AI {

/// SeekKeyItem toward the hero's own chest.
class SeekChestItem : public SeekKeyItem {
    AQ_TASK(SeekChestItem, SeekKeyItem)

protected:
    std::optional<Engine::Vector3> FindTargetPosition() const override;
};

}  // namespace Game::Unit::AI
