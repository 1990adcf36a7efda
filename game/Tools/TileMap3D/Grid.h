#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/serialize/Reflection.h"

namespace Tools::TileMap3D {

/// The cell size of a tile map, on its root object.
class Grid : public Engine::Behaviour {
    AQ_COMPONENT(Grid, Engine::Behaviour)
public:
    Engine::Vector3 cellSize{1.0f, 1.0f, 1.0f};  ///< metres along x, y (height levels) and z
    AQ_FIELDS(cellSize)
};

}  // namespace Tools::TileMap3D
