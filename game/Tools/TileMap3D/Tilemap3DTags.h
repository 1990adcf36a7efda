#pragma once

namespace Tools::TileMap3D {

/// Tags the tile tools put on and look for.
struct Tilemap3DTags {
    static constexpr const char* GridTag = "Grid";
    static constexpr const char* TileTag = "Rule Tile";
    static constexpr const char* TileFinalTag = "Rule Tile Final";  ///< objects created by a rule
    static constexpr const char* CombinedMeshTag = "Combined Mesh";
    static constexpr const char* TileMeshTag = "Tile Mesh";  ///< meshes removed from hidden tiles
};

}  // namespace Tools::TileMap3D
