#pragma once
#include "engine/core/Behaviour.h"

namespace Game::Map {

/// Marks the floor whose mesh bounds give the villain's summoning rectangle. The floor's mesh must be
/// drawn unscaled, unrotated and centred on this object: the villain reads the mesh's own bounds.
class VillainFloor : public Engine::Behaviour {
    AQ_COMPONENT(VillainFloor, Engine::Behaviour)
};

}  // namespace Game::Map
