#pragma once
#include "engine/core/Math.h"

namespace Game::Map::OldMap::Arena {

/// Whether a place of the arena is still hidden under the fog. The fog of war provides it (registered
/// through Application::Utils::SceneService); a scene without fog has none, and nothing counts as
/// fogged.
class IFogOfWar {
public:
    virtual ~IFogOfWar() = default;
    virtual bool IsPointCoveredByFog(const Engine::Vector3& point, float radius) const = 0;
};

}  // namespace Game::Map::OldMap::Arena
