#pragma once
#include "engine/core/Behaviour.h"

namespace Game::Unit::Hero::Input {

/// A unit's movement as the auto-shooter sees it: a hero fires only while it stands.
class Movement : public Engine::Behaviour {
    AQ_COMPONENT(Movement, Engine::Behaviour)
public:
    virtual bool IsMoving() const = 0;
};

}  // namespace Game::Unit::Hero::Input
