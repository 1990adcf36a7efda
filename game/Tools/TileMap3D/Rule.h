#pragma once
#include "engine/core/Math.h"
#include "engine/serialize/Reflection.h"
#include "engine/serialize/Template.h"

namespace Tools::TileMap3D {

/// One neighbour pattern of a tile kind and what a tile that matches it becomes. Each requirement is 1
/// (a tile of the same kind must be there), -1 (must not be there) or anything else (either). "Top" is
/// +z, "right" is +x.
struct Rule {
    int TR = 0, T = 0, TL = 0, R = 0, L = 0, BR = 0, B = 0, BL = 0;
    float rotation = 0;                     ///< degrees about the vertical axis
    Engine::Vector3 position_offset{0.0f};  ///< added to the tile's position when applied
    Engine::TemplateRef tile;               ///< the object created
    AQ_RECORD(Rule, TR, T, TL, R, L, BR, B, BL, rotation, position_offset, tile)
};

}  // namespace Tools::TileMap3D
