#pragma once
#include "Game/Map/IBounceable.h"
#include "engine/core/Behaviour.h"

namespace Game::Map {

/// A wall that bouncy projectiles reflect off.
class Bounceable : public Engine::Behaviour, public IBounceable {
    AQ_COMPONENT(Bounceable, Engine::Behaviour)
};

}  // namespace Game::Map
