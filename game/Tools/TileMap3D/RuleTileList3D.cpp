/*
 * Keeps the list of height levels free of lost objects and spaces the rest evenly by index.
 */
#include "Tools/TileMap3D/RuleTileList3D.h"

#include <string>

#include "Tools/TileMap3D/Grid.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Tools::TileMap3D::RuleTileList3D)

namespace Tools::TileMap3D {

void RuleTileList3D::CleanTilemapList() {
    const Grid* grid = GetComponent<Grid>();
    const float cellY = grid ? grid->cellSize.y : 1.0f;
    const float scaleY = grid ? grid->transform()->localScale().y : 1.0f;
    // Going downwards, an erase shifts only entries already visited.
    for (int i = int(tilemapLevels.size()) - 1; i >= 0; --i) {
        Engine::GameObject* level = tilemapLevels[size_t(i)].Get();
        if (!level || level->IsDestroying()) {
            tilemapLevels.erase(tilemapLevels.begin() + i);
            continue;
        }
        level->SetName("Level (" + std::to_string(i) + ")");
        // With a cell height of 2, a scale of 1.5 and a start height of 1, level 3 lands at 2 * 3
        // * 1.5 + 1 = 10.
        level->transform()->SetPosition({0.0f, cellY * float(i) * scaleY + startHeight, 0.0f});
    }
}

}  // namespace Tools::TileMap3D
