#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/serialize/Reflection.h"

namespace Tools::TileMap3D {

/// Merges the meshes of many tiles of one kind into a few combined mesh objects (drawn and collided
/// with as one each), closing a combined mesh whenever its running vertex count passes the limit. It
/// hides the tiles it merged and then removes its own renderer and itself. A one-shot tool of the level
/// builder; its object carries a MeshRenderer whose materials the combined objects get.
class MeshCombiner : public Engine::Behaviour {
    AQ_COMPONENT(MeshCombiner, Engine::Behaviour)
public:
    /// One mesh of a batch with its object-to-world matrix; an entry without a mesh is unfilled.
    struct CombineInstance {
        std::shared_ptr<const Engine::Mesh> mesh;
        Engine::Matrix4 transform{1.0f};
    };

    int VertexLimit = 65000;  ///< running vertex sum above which a batch is closed
    std::vector<Engine::Ref<Engine::GameObject>> Levels;  ///< levels whose tiles are merged (by name)
    std::string TileTag = "Rule Tile";
    std::string TileName;  ///< object name of the tiles to merge; also in the combined objects' name
    std::vector<Engine::Ref<Engine::GameObject>> FilteredTiles;      ///< filled: the selected tiles
    std::vector<Engine::Ref<Engine::GameObject>> TilesWithMeshes;    ///< filled: every object with TileTag
    std::vector<Engine::Ref<Engine::MeshFilter>> sourceMeshFilters;  ///< filled: each selected tile's mesh
    AQ_FIELDS(VertexLimit, Levels, TileTag, TileName)

public:
    void CombineMeshes(int layer, bool isBouncy, bool hideMeshRenderer, float yOffset);
    /// The tile's direct parent has the name of one of Levels.
    bool CompareLevels(const Engine::GameObject* Tile) const;
    /// True when the count passes the limit (strictly), after logging the split.
    bool CheckVertexCount(int vertex_count) const;
    void SplitCombinedMeshes(const std::vector<CombineInstance>& combine, int layer, bool isBouncy,
                             bool hideMeshRenderer, float yOffset);
    void CombineMesh(const std::vector<CombineInstance>& combine, Engine::GameObject* combined_obj) const;
    void HideFilteredTiles();

    /// Merges the entries into one mesh in world space (a single sub-mesh), welding vertices that agree in
    /// position, texture coordinate and colour, and dropping triangles that collapse.
    static std::shared_ptr<Engine::Mesh> Merge(const std::vector<CombineInstance>& combine);
};

}  // namespace Tools::TileMap3D
