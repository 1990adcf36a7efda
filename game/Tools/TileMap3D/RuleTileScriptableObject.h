#pragma once
#include <memory>
#include <vector>

#include "Tools/TileMap3D/Rule.h"
#include "engine/render/Material.h"
#include "engine/serialize/DataAsset.h"

namespace Tools::TileMap3D {

/// A tile kind: its rules, tried in order (the first match wins), and the settings the level tools
/// pass on when they combine the kind's meshes.
class RuleTileScriptableObject : public Engine::DataAsset {
    AQ_ASSET(RuleTileScriptableObject, Engine::DataAsset)
public:
    std::shared_ptr<const Engine::Material> material;  ///< given to the created object (or placeholder)
    bool isIgnoreCombinedMeshProcessing = false;       ///< the tiles stay as they are (not combined)
    bool isBouncingMesh = false;                       ///< combined meshes bounce projectiles
    bool isFloorMesh = false;                          ///< combined meshes are walkable ground
    bool hideMeshRenderer = false;                     ///< combined meshes collide but are not drawn
    int layer = 0;                                     ///< layer of the combined meshes; 0 = default
    float transformOffsetInY = 0;                      ///< height added to the combined meshes
    int navMeshModifierForWalkers = 0;                 ///< navigation area of walkable ground
    int navMeshModifierForFliers = 0;                  ///< navigation area for flying agents
    std::vector<Rule> rules;
    // The flags are off and the offset 0 unless a kind names them.
    AQ_FIELDS(material, AQ_OPTIONAL(isIgnoreCombinedMeshProcessing), AQ_OPTIONAL(isBouncingMesh),
              AQ_OPTIONAL(isFloorMesh), AQ_OPTIONAL(hideMeshRenderer), layer, AQ_OPTIONAL(transformOffsetInY),
              navMeshModifierForWalkers, navMeshModifierForFliers, rules)

public:
    void Validate(const Engine::AssetValidation& v) const override;
};

}  // namespace Tools::TileMap3D
