#pragma once
#include "engine/core/Behaviour.h"

namespace Game::Map::Utils {

/// Marks the edges a map's author meant the camera to keep within; no code reads it.
class ArenaCameraLimits : public Engine::Behaviour {
    AQ_COMPONENT(ArenaCameraLimits, Engine::Behaviour)
};

}  // namespace Game::Map::Utils
