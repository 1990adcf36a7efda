/*
 * Registers the tile kind as an asset and requires a template in each rule, reporting the rule by
 * its zero-based index: the second one appears as rules[1].tile.
 */
#include "Tools/TileMap3D/RuleTileScriptableObject.h"

#include <string>

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_ASSET(Tools::TileMap3D::RuleTileScriptableObject)

namespace Tools::TileMap3D {

void RuleTileScriptableObject::Validate(const Engine::AssetValidation& v) const {
    for (size_t i = 0; i < rules.size(); ++i)
        v.Require(rules[i].tile != nullptr, "rules[" + std::to_string(i) + "].tile",
                  "names the template a matching tile becomes");
}

}  // namespace Tools::TileMap3D
