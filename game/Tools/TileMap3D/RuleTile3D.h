#pragma once
#include <array>
#include <memory>
#include <vector>

#include "Tools/TileMap3D/RuleTileList3D.h"
#include "Tools/TileMap3D/RuleTileScriptableObject.h"
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace Tools::TileMap3D {

/// A tile of a 3D tile map: it picks its shape from the rules of its kind by which of its eight
/// horizontal neighbours hold a tile of the same kind. A tile enclosed on all sides, under an equally
/// enclosed tile of the same name, loses its meshes. The level tools call all of this while a map is
/// built; in play a tile only removes its placeholder when it wakes.
class RuleTile3D : public Engine::Behaviour {
    AQ_COMPONENT(RuleTile3D, Engine::Behaviour)
public:
    /// Neighbour slots: top-left, top, top-right, left, right, bottom-left, bottom, bottom-right.
    static constexpr int NeighborCount = 8;

    std::shared_ptr<const RuleTileScriptableObject> ruleTile;  ///< the tile's kind
    Engine::Ref<RuleTileList3D> ruleTileController;            ///< the registry, found in the parents
    Engine::Ref<Engine::GameObject> placeholder;               ///< shown when no rule matches
    /// Which neighbour cells hold a tile of the same kind, in slot order.
    std::array<bool, NeighborCount> neighborTilePositions{};
    bool IsHidden = false;  ///< found enclosed; its meshes were removed
    AQ_FIELDS(ruleTile, ruleTileController, placeholder, neighborTilePositions, IsHidden)

public:
    void Awake() override;

    void AddToRuleTileList();
    void SetRuleTileList();
    void GenerateRuleTileMesh();
    void CheckNeighbors();
    bool CheckNeighborAtPosition(const Engine::Vector3& position) const;
    void SetRuleTile();
    bool CompareNeighborRules(const std::vector<Rule>& tile_rules, int rule_index) const;
    void HideObscuredTile();
    void ApplyTileOffset(const Engine::Vector3& position_offset);
    void DestroyHidden();
    void ShowPlaceholder();
    const std::shared_ptr<const RuleTileScriptableObject>& GetRuleTileSO() const { return ruleTile; }

    /// The offset (x, z) of each neighbour slot, in cells.
    static Engine::Vector3 SlotOffset(int slot, float cellSize);
    /// Rule `rule`'s requirement for each slot, in slot order.
    static std::array<int, NeighborCount> RequirementsInSlotOrder(const Rule& rule);

private:
    /// The grid's cell along x times the grid object's scale along x.
    float CellSize() const;
    void GiveMaterialTo(Engine::GameObject* target) const;
};

}  // namespace Tools::TileMap3D
