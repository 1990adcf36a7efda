#pragma once
#include "Game/Unit/Hero/Input/Movement.h"
#include "engine/serialize/Reflection.h"

namespace Sandbox {

/// A movement that only says whether its unit moves: the stand-in hero of the test bed stands.
class StandStillMovement : public Game::Unit::Hero::Input::Movement {
    AQ_COMPONENT(StandStillMovement, Game::Unit::Hero::Input::Movement)
    bool _isMoving = false;
    AQ_FIELDS(_isMoving)

public:
    bool IsMoving() const override { return _isMoving; }
    void SetMoving(bool moving) { _isMoving = moving; }
};

}  // namespace Sandbox
