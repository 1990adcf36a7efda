/*
 * Turns a placed map tile into its final object by comparing its eight neighbours with the rules
 * of its kind. Tiles meet through the registry's position map: AddToRuleTileList enters a tile and
 * GenerateRuleTileMesh looks up the others, so the whole map has to be registered before the first
 * tile is generated. Generation stores the neighbour flags, which both the rule matching and the
 * enclosure test read. The enclosure test also reads the flags of the tile above, which count only
 * once that tile has checked its neighbours.
 */
#include "Tools/TileMap3D/RuleTile3D.h"

#include "Tools/TileMap3D/EditTime.h"
#include "Tools/TileMap3D/Grid.h"
#include "Tools/TileMap3D/Tilemap3DTags.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Tools::TileMap3D::RuleTile3D)

namespace Tools::TileMap3D {

using Engine::GameObject;
using Engine::Vector3;

void RuleTile3D::Awake() {
    // The placeholder is an editing aid: gone in play, kept while the tools build the map.
    if (EditTime::Active()) return;
    if (GameObject* shown = placeholder.Get()) Engine::Destroy(shown);
}

void RuleTile3D::SetRuleTileList() {
    ruleTileController = gameObject()->GetComponentInParent<RuleTileList3D>(true);
}

void RuleTile3D::AddToRuleTileList() {
    SetRuleTileList();
    Engine::Transform* parent = transform()->parent();
    const Vector3 at = transform()->position();
    // Takes the parent's height so that tiles under one parent share the same y and their exact
    // keys can match: a tile at y 2.1 under a parent at y 2 is registered at y 2.
    const Vector3 position(at.x, parent ? parent->position().y : at.y, at.z);
    transform()->SetPosition(position);
    RuleTileList3D* registry = ruleTileController.Get();
    if (!registry) return;
    // An occupied position keeps its first tile.
    registry->ruleTileDict.try_emplace(position, gameObject());
}

float RuleTile3D::CellSize() const {
    const Grid* grid = gameObject()->GetComponentInParent<Grid>(true);
    if (!grid) return 1.0f;
    return grid->cellSize.x * grid->transform()->localScale().x;
}

Vector3 RuleTile3D::SlotOffset(int slot, float c) {
    // Must keep the slot order of RequirementsInSlotOrder: slot 2 with a cell of 2 gives (2, 0, 2)
    // and is checked against TR.
    static constexpr int Offsets[NeighborCount][2] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0},
                                                      {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
    return {float(Offsets[slot][0]) * c, 0.0f, float(Offsets[slot][1]) * c};
}

std::array<int, RuleTile3D::NeighborCount> RuleTile3D::RequirementsInSlotOrder(const Rule& r) {
    return {r.TL, r.T, r.TR, r.L, r.R, r.BL, r.B, r.BR};
}

void RuleTile3D::CheckNeighbors() {
    const float c = CellSize();
    const Vector3 own = transform()->position();
    for (int slot = 0; slot < NeighborCount; ++slot)
        neighborTilePositions[size_t(slot)] = CheckNeighborAtPosition(own + SlotOffset(slot, c));
}

bool RuleTile3D::CheckNeighborAtPosition(const Vector3& position) const {
    const RuleTileList3D* registry = ruleTileController.Get();
    if (!registry) return false;
    auto it = registry->ruleTileDict.find(position);
    if (it == registry->ruleTileDict.end()) return false;
    const GameObject* other = it->second.Get();
    const RuleTile3D* tile = other ? other->GetComponent<RuleTile3D>() : nullptr;
    // Kinds are compared by pointer, so two separate kinds with equal contents do not match.
    return tile && tile->ruleTile == ruleTile;
}

// A requirement other than 1 or -1 passes, so a rule of all zeros matches any neighbourhood and
// the rules after it are never reached. `rule_index` must lie within the list.
bool RuleTile3D::CompareNeighborRules(const std::vector<Rule>& tile_rules, int rule_index) const {
    const auto wanted = RequirementsInSlotOrder(tile_rules[size_t(rule_index)]);
    for (int slot = 0; slot < NeighborCount; ++slot) {
        const bool there = neighborTilePositions[size_t(slot)];
        if (wanted[size_t(slot)] == 1 && !there) return false;
        if (wanted[size_t(slot)] == -1 && there) return false;
    }
    return true;
}

void RuleTile3D::GiveMaterialTo(GameObject* target) const {
    if (!target || !ruleTile || !ruleTile->material) return;
    if (auto* renderer = target->GetComponentInChildren<Engine::MeshRenderer>())
        renderer->SetSharedMaterial(ruleTile->material);
}

void RuleTile3D::SetRuleTile() {
    if (!ruleTile) return;
    const auto& rules = ruleTile->rules;
    for (int i = 0; i < int(rules.size()); ++i) {
        if (!CompareNeighborRules(rules, i)) continue;
        const Rule& rule = rules[size_t(i)];
        if (GameObject* shown = placeholder.Get()) shown->SetActive(false);
        GameObject* created = rule.tile ? Engine::Instantiate(*rule.tile, transform()) : nullptr;
        if (created) {
            created->SetTag(Tilemap3DTags::TileFinalTag);
            created->transform()->SetRotation(Engine::Math::Euler(0.0f, rule.rotation, 0.0f));
            GiveMaterialTo(created);
        }
        // Moves the tile itself but not its registry key, so tiles generated later still find it
        // at the position it registered.
        ApplyTileOffset(rule.position_offset);
        return;
    }
    ShowPlaceholder();
    GiveMaterialTo(placeholder.Get());
}

void RuleTile3D::ApplyTileOffset(const Vector3& position_offset) {
    transform()->SetPosition(transform()->position() + position_offset);
}

void RuleTile3D::HideObscuredTile() {
    for (bool there : neighborTilePositions)
        if (!there) return;
    const RuleTileList3D* registry = ruleTileController.Get();
    if (!registry) return;
    const Vector3 own = transform()->position();
    // Exactly one unit higher, whatever the cell size.
    auto it = registry->ruleTileDict.find(Vector3(own.x, own.y + 1.0f, own.z));
    if (it == registry->ruleTileDict.end()) return;
    const GameObject* above = it->second.Get();
    const RuleTile3D* upper = above ? above->GetComponent<RuleTile3D>() : nullptr;
    if (!upper || above->name() != gameObject()->name()) return;
    for (bool there : upper->neighborTilePositions)
        if (!there) return;
    // The tag search also returns the meshes of other tiles; only direct children of this one are
    // removed.
    for (GameObject* mesh : GameObject::FindGameObjectsWithTag(Tilemap3DTags::TileMeshTag))
        if (mesh->transform()->parent() == transform()) Engine::DestroyImmediate(mesh);
    IsHidden = true;
}

// The neighbours are read before SetRuleTile because their positions are computed from the tile's
// own, which a matching rule's offset may change.
void RuleTile3D::GenerateRuleTileMesh() {
    IsHidden = false;
    CheckNeighbors();
    SetRuleTile();
    HideObscuredTile();
}

void RuleTile3D::DestroyHidden() {
    // Belongs after the whole map is generated: destroying the tile sooner would take it away from
    // neighbours that have yet to look for it.
    if (IsHidden) Engine::DestroyImmediate(gameObject());
}

void RuleTile3D::ShowPlaceholder() {
    if (GameObject* shown = placeholder.Get()) shown->SetActive(true);
}

}  // namespace Tools::TileMap3D
