#pragma once
#include "engine/core/Behaviour.h"

namespace Game::Map::OldMap::Arena {

/// Marks the fog plane of a map: its object carries the plane's mesh (whose vertex alpha the fog of
/// war clears) and a collider on the fog layer that the fog's rays meet.
class FogOfWarMesh : public Engine::Behaviour {
    AQ_COMPONENT(FogOfWarMesh, Engine::Behaviour)
};

}  // namespace Game::Map::OldMap::Arena
