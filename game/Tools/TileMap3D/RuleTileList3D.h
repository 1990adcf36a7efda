#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Tools::TileMap3D {

/// Orders positions by their exact coordinates (the registry's keys are exact positions).
struct ExactPositionLess {
    bool operator()(const Engine::Vector3& a, const Engine::Vector3& b) const {
        if (a.x != b.x) return a.x < b.x;
        if (a.y != b.y) return a.y < b.y;
        return a.z < b.z;
    }
};

/// The registry on a tile map's root object (which also carries the Grid): tiles by their exact
/// position, and the map's height levels.
class RuleTileList3D : public Engine::Behaviour {
    AQ_COMPONENT(RuleTileList3D, Engine::Behaviour)
public:
    float startHeight = 0;  ///< height of level 0
    /// The height levels, index = level number.
    std::vector<Engine::Ref<Engine::GameObject>> tilemapLevels;
    AQ_FIELDS(startHeight, tilemapLevels)

public:
    /// Tiles by exact position; filled by registration, not saved.
    std::map<Engine::Vector3, Engine::Ref<Engine::GameObject>, ExactPositionLess> ruleTileDict;

    void InitializeRuleTileList() { ruleTileDict.clear(); }
    /// Removes the missing levels and names and places the others by their index, visiting them from the
    /// last down.
    void CleanTilemapList();
};

}  // namespace Tools::TileMap3D
