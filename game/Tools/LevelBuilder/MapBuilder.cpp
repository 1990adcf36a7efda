/*
 * Turns a map layout into a scene of game objects and compares scene texts. Build runs fixed
 * stages: register the tiles, generate their meshes, drop the hidden ones, merge the rest by kind,
 * then add placeholders and fog. The stages share the Tiles table, whose pointers are set to null
 * as tiles are destroyed, and the tile registry, from which the combiner takes its levels. Text
 * and CommittedText give the two strings that FirstDifference can compare, and Discard empties a
 * scene before the next build.
 */
#include "Tools/LevelBuilder/MapBuilder.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "Game/Map/OldMap/Arena/FogOfWarMesh.h"
#include "Game/Map/OldMap/Utils/ColliderVisualizer.h"
#include "Game/Map/PlaceHolders/Collectibles/ChestPlaceHolder.h"
#include "Game/Map/PlaceHolders/Collectibles/KeyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Collectibles/XpItemPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/BatEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/CrabEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/CrocodileEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/MushroomEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Enemies/SlimeEnemyPlaceHolder.h"
#include "Game/Map/PlaceHolders/Heroes/HeroStartPointPlaceHolder.h"
#include "Game/Map/VillainFloor.h"
#include "Tools/LevelBuilder/SceneText.h"
#include "Tools/TileMap3D/EditTime.h"
#include "Tools/TileMap3D/Grid.h"
#include "Tools/TileMap3D/MeshCombiner.h"
#include "Tools/TileMap3D/RuleTile3D.h"
#include "Tools/TileMap3D/RuleTileList3D.h"
#include "Tools/TileMap3D/Tilemap3DTags.h"
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/SceneIO.h"

namespace Tools::LevelBuilder {

using Engine::GameObject;
using Engine::Vector3;
using TileMap3D::RuleTile3D;
using TileMap3D::RuleTileScriptableObject;

namespace {

// Build combines in this order, which also fixes the order of the combined objects and of the
// report's entries. A kind left out here would have no rule tile loaded for it.
constexpr TileKind AllKinds[] = {TileKind::Floor, TileKind::Hazard, TileKind::Wall, TileKind::BouncyWall};

// The working set of one build. The outer index of byLevel is the layout's level, and an entry
// becomes null once its tile is hidden or merged, so passes after the hiding must test for null.
// The kinds map is also used to tell a tile's kind, by comparing its ruleTile pointer.
struct Tiles {
    std::vector<std::vector<RuleTile3D*>> byLevel;
    std::map<TileKind, std::shared_ptr<const RuleTileScriptableObject>> kinds;
};

void Say(const MapBuilder::Progress& progress, const std::string& line) {
    if (progress) progress(line);
}

// A null parent makes a root object.
GameObject* Child(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent ? parent->transform() : nullptr);
}

// Loads the rule tile of each kind, makes one object per level and instantiates the tile template
// for each filled cell. The result lists the tiles by level, in row and then column order, which
// is the order Build generates them in.
Tiles RegisterTiles(const MapLayout& layout, GameObject* root, TileMap3D::RuleTileList3D& registry) {
    Tiles tiles;
    for (TileKind kind : AllKinds)
        tiles.kinds[kind] = Engine::AssetDatabase::Current().Load<RuleTileScriptableObject>(
            MapBuilder::KindPath(layout.theme, kind));
    const Engine::TemplateRef tileTemplate =
        Engine::AssetDatabase::Current().LoadTemplate(MapBuilder::TileTemplatePath);
    // The level objects are all created and the list cleaned before the first tile is added,
    // because the loop below looks them up in the registry by the layout's level index.
    for (size_t i = 0; i < layout.levels.size(); ++i)
        registry.tilemapLevels.emplace_back(Child("Level", root));
    registry.CleanTilemapList();
    tiles.byLevel.resize(layout.levels.size());
    for (size_t i = 0; i < layout.levels.size(); ++i) {
        GameObject* level = registry.tilemapLevels[i].Get();
        for (int r = 0; r < layout.rows; ++r)
            for (int c = 0; c < layout.columns; ++c) {
                const TileKind kind = layout.At(int(i), r, c);
                if (kind == TileKind::None) continue;
                GameObject* g = Engine::Instantiate(*tileTemplate, level->transform());
                auto* tile = g ? g->GetComponent<RuleTile3D>() : nullptr;
                // This covers both a failed instantiation, where g is null, and a template whose
                // root lacks the component.
                if (!tile)
                    throw Engine::ContentError(std::string(MapBuilder::TileTemplatePath) +
                                               ": its root needs a RuleTile3D");
                g->SetName(TileKindName(kind));
                g->transform()->SetLocalPosition({layout.X(c), 0.0f, layout.Z(r)});
                tile->ruleTile = tiles.kinds[kind];
                // The tile joins the registry last, when its name, position and rule are already
                // set.
                tile->AddToRuleTileList();
                tiles.byLevel[i].push_back(tile);
            }
    }
    return tiles;
}

/// Merges one kind's tiles; floors become walkable ground. Returns the combined objects.
std::vector<GameObject*> Combine(TileKind kind, const RuleTileScriptableObject& settings,
                                 const TileMap3D::RuleTileList3D& registry, GameObject* parent) {
    // The holder is new and starts without children, which lets the loop further down treat each
    // child as a product of the combiner.
    GameObject* holder = Child(TileKindName(kind), parent);
    auto* renderer = holder->AddComponent<Engine::MeshRenderer>();
    if (settings.material) renderer->SetSharedMaterial(settings.material);
    auto* combiner = holder->AddComponent<TileMap3D::MeshCombiner>();
    combiner->TileName = TileKindName(kind);
    combiner->TileTag = TileMap3D::Tilemap3DTags::TileTag;
    // The combiner is given the level objects rather than the tiles themselves, so the source
    // tiles must still exist under their levels when CombineMeshes runs.
    for (const auto& level : registry.tilemapLevels) combiner->Levels.push_back(level);
    combiner->CombineMeshes(settings.layer, settings.isBouncingMesh, settings.hideMeshRenderer,
                            settings.transformOffsetInY);
    std::vector<GameObject*> made;
    for (Engine::Transform* child : holder->transform()->children()) {
        GameObject* combined = child->gameObject();
        combined->SetTag(TileMap3D::Tilemap3DTags::CombinedMeshTag);
        // Floors get a navigation surface with the area from their settings, while other kinds get
        // a collider visualizer instead.
        if (settings.isFloorMesh)
            combined->AddComponent<Engine::NavMeshSurface>()->SetArea(settings.navMeshModifierForWalkers);
        else
            combined->AddComponent<Game::Map::OldMap::Utils::ColliderVisualizer>();
        made.push_back(combined);
    }
    return made;
}

// Makes one placeholder of type T at a world position. Coins and enemies leave the slot at 0;
// start points, keys and chests pass the marker's own.
template <class T>
void Place(GameObject* parent, const std::string& name, const Vector3& at, int slot = 0) {
    GameObject* g = Child(name, parent);
    g->transform()->SetPosition(at);
    g->AddComponent<T>()->SetPlaceHolderIndex(slot);
}

// Creates the placeholder objects in three groups and returns how many markers were placed, with a
// coin cluster counted as five. A single coin followed by a cluster gives 1 + 5 = 6.
int PlacePlaceholders(const MapLayout& layout, GameObject* root) {
    using namespace Game::Map::PlaceHolders;
    GameObject* heroes = Child("Heroes", root);
    GameObject* items = Child("Collectibles", root);
    GameObject* enemies = Child("Enemies", root);
    int count = 0, coins = 0;
    // Numbers the markers separately for each kind, from 0, so the enemy names are unique within
    // their kind: two slimes and a bat become Slime 0, Slime 1 and Bat 0.
    std::map<MarkerKind, int> numbered;
    for (const Marker& m : layout.markers) {
        const Vector3 at(layout.X(m.column), 0.0f, layout.Z(m.row));
        const std::string slot = std::to_string(m.slot);
        const std::string index = std::to_string(numbered[m.kind]++);
        ++count;
        switch (m.kind) {
            case MarkerKind::StartPoint:
                Place<Heroes::HeroStartPointPlaceHolder>(heroes, "Start Point " + slot, at, m.slot);
                break;
            case MarkerKind::Key:
                Place<Collectibles::KeyPlaceHolder>(items, "Key Spot " + slot, at, m.slot);
                break;
            case MarkerKind::Chest:
                Place<Collectibles::ChestPlaceHolder>(items, "Chest Spot " + slot, at, m.slot);
                break;
            case MarkerKind::Coin:
                // Single coins and clusters draw on the same counter, so names do not repeat: a
                // coin and then a cluster give Coin 0 and Coin 1 to Coin 5.
                Place<Collectibles::XpItemPlaceHolder>(items, "Coin " + std::to_string(coins++), at);
                break;
            case MarkerKind::CoinCluster: {
                // Five coins close enough together that each counts the other four: a hot spot forms.
                const float s = MapBuilder::CoinClusterSpread;
                for (const Vector3& offset : {Vector3(0, 0, 0), Vector3(-s, 0, 0), Vector3(s, 0, 0),
                                              Vector3(0, 0, s), Vector3(0, 0, -s)})
                    Place<Collectibles::XpItemPlaceHolder>(items, "Coin " + std::to_string(coins++),
                                                           at + offset);
                // The marker itself was counted before the switch, so the cluster adds just its
                // other four coins.
                count += 4;
                break;
            }
            case MarkerKind::Slime:
                Place<Enemies::SlimeEnemyPlaceHolder>(enemies, "Slime " + index, at);
                break;
            case MarkerKind::Mushroom:
                Place<Enemies::MushroomEnemyPlaceHolder>(enemies, "Mushroom " + index, at);
                break;
            case MarkerKind::Bat:
                Place<Enemies::BatEnemyPlaceHolder>(enemies, "Bat " + index, at);
                break;
            case MarkerKind::Crocodile:
                Place<Enemies::CrocodileEnemyPlaceHolder>(enemies, "Crocodile " + index, at);
                break;
            case MarkerKind::Crab:
                Place<Enemies::CrabEnemyPlaceHolder>(enemies, "Crab " + index, at);
                break;
            case MarkerKind::None:
                break;
        }
    }
    return count;
}

// Lays a plane centred over the map that reaches FogMargin past it on each side, which adds 6 to
// both width and depth.
void PlaceFog(const MapLayout& layout) {
    GameObject* fog = GameObject::Create("FogOfWar Plane");
    fog->SetLayer(Engine::Layers::NameToLayer("Fog"));
    const float width = float(layout.columns) * MapLayout::CellSize + 2 * MapBuilder::FogMargin;
    const float depth = float(layout.rows) * MapLayout::CellSize + 2 * MapBuilder::FogMargin;
    // The first level adds nothing to the height, so the top level's index is used: three levels
    // give max(2.25, 2.25) = 2.25, and four give 3.25. The layout needs at least one level, since
    // the subtraction is unsigned.
    const float height = std::max(MapBuilder::FogMinimumHeight, float(layout.levels.size() - 1) + 0.25f);
    // The plane primitive is 10 m across: scaled to the map, with about one vertex every half metre.
    fog->transform()->SetPosition({(layout.X(layout.columns - 1) + layout.X(0)) * 0.5f, height,
                                   (layout.Z(layout.rows - 1) + layout.Z(0)) * 0.5f});
    fog->transform()->SetLocalScale({width / 10.0f, 1.0f, depth / 10.0f});
    // The longer side sets the segment count, so the spacing along it stays at or below
    // FogVertexSpacing: a side of 26 gives 52 segments. The shorter side comes out finer.
    const int segments = int(std::ceil(std::max(width, depth) / MapBuilder::FogVertexSpacing));
    fog->AddComponent<Game::Map::OldMap::Arena::FogOfWarMesh>();
    fog->AddComponent<Engine::MeshFilter>()->SetPrimitive(Engine::PrimitiveType::Plane, segments);
    fog->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        Engine::AssetDatabase::Current().Load<Engine::Material>(MapBuilder::FogMaterialPath));
    // The box has the plane's unscaled size of 10 by 10, so the object's scale fits it to the map
    // together with the mesh.
    fog->AddComponent<Engine::BoxCollider>(
        Engine::BoxColliderDef{.size = {10.0f, 0.05f, 10.0f}, .isTrigger = true});
    // The fog of war switches it on when the match starts.
    fog->SetActive(false);
}

}  // namespace

std::string MapBuilder::KindPath(const std::string& theme, TileKind kind) {
    return "data/Tiles/" + theme + "/" + TileKindName(kind) + ".json";
}

// The order of the stages matters: meshes are generated while all tiles are present, merging reads
// the tiles before they are destroyed, and the kept tiles are counted after both removals. With
// combine false the hidden tiles are still removed.
Engine::Scene* MapBuilder::Build(const MapLayout& layout, const Progress& progress, MapBuildReport* report,
                                 bool combine) {
    MapBuildReport local;
    // A local report stands in when the caller passes none, so the stages can count without
    // checks. The reset lets a caller reuse one report for several builds.
    MapBuildReport& out = report ? *report : local;
    out = {};
    // The scope object lasts until Build returns, so the whole build runs inside it.
    TileMap3D::EditTime::Scope editing;
    Engine::SceneManager& scenes = Engine::Runtime::Current().scenes();
    Engine::Scene* scene = scenes.CreateScene(layout.name);
    // The objects below are created without naming a scene, so the new one has to be active first.
    scenes.SetActiveScene(scene);

    GameObject* root = GameObject::Create("Tilemap");
    root->SetTag(TileMap3D::Tilemap3DTags::GridTag);
    root->AddComponent<TileMap3D::Grid>()->cellSize = Vector3(MapLayout::CellSize);
    auto* registry = root->AddComponent<TileMap3D::RuleTileList3D>();
    registry->InitializeRuleTileList();
    Tiles tiles = RegisterTiles(layout, root, *registry);
    for (const auto& level : tiles.byLevel) out.tiles += int(level.size());
    Say(progress, Engine::Format("registered {0} tiles on {1} levels", out.tiles, layout.levels.size()));

    // From the top down: a tile is hidden only under an already generated enclosed tile.
    for (int i = int(tiles.byLevel.size()) - 1; i >= 0; --i) {
        for (RuleTile3D* tile : tiles.byLevel[size_t(i)]) tile->GenerateRuleTileMesh();
        Say(progress, Engine::Format("generated level {0}: {1} tiles", i, tiles.byLevel[size_t(i)].size()));
    }
    // Hidden tiles are removed in a pass of their own, after the last level is generated. Removing
    // them earlier would take away the tiles above that the levels below are checked against.
    for (auto& level : tiles.byLevel)
        for (RuleTile3D*& tile : level) {
            if (!tile->IsHidden) continue;
            ++out.hidden;
            tile->DestroyHidden();
            // Clearing the entry keeps the later passes from touching a tile that was removed.
            tile = nullptr;
        }
    Say(progress, Engine::Format("hid {0} enclosed tiles", out.hidden));

    GameObject* combined = GameObject::Create("Combined Meshes");
    bool villainFloorPlaced = false;
    for (TileKind kind : AllKinds) {
        const auto& settings = *tiles.kinds[kind];
        // Tiles skipped here stay in the scene as separate objects and end up in keptTiles.
        if (settings.isIgnoreCombinedMeshProcessing || !combine) continue;
        MapBuildReport::Combined line{TileKindName(kind)};
        for (auto& level : tiles.byLevel)
            for (RuleTile3D* tile : level)
                if (tile && tile->ruleTile == tiles.kinds[kind]) ++line.tiles;
        // Counting first avoids an empty holder and an empty report entry for a kind the map does
        // not use.
        if (line.tiles == 0) continue;
        std::vector<GameObject*> made = Combine(kind, settings, *registry, combined);
        for (GameObject* g : made) {
            line.vertices += int(g->GetComponent<Engine::MeshFilter>()->sharedMesh()->vertices.size());
            // Floors can be split into several meshes; just the first one made carries the
            // VillainFloor component, and the flag holds that across the loop.
            if (kind == TileKind::Floor && !villainFloorPlaced) {
                g->AddComponent<Game::Map::VillainFloor>();
                villainFloorPlaced = true;
            }
        }
        line.objects = int(made.size());
        // The merged tiles are inactive copies of the combined geometry: the map does not keep them.
        for (auto& level : tiles.byLevel)
            for (RuleTile3D*& tile : level)
                if (tile && tile->ruleTile == tiles.kinds[kind]) {
                    // Destroyed at once, so the merged tiles are gone before Build returns the
                    // scene to be written. Their entries are cleared, or the count of kept tiles
                    // would read dead objects.
                    Engine::DestroyImmediate(tile->gameObject());
                    tile = nullptr;
                }
        Say(progress, Engine::Format("combined {0}: {1} tiles into {2} mesh{3}, {4} vertices", line.kind,
                                     line.tiles, line.objects, line.objects == 1 ? "" : "es", line.vertices));
        out.combined.push_back(line);
    }
    // What is left was neither hidden nor merged, so the report adds up: 100 registered tiles with
    // 10 hidden and 80 merged leave 10 kept.
    for (auto& level : tiles.byLevel)
        for (RuleTile3D* tile : level)
            if (tile) ++out.keptTiles;

    out.placeholders = PlacePlaceholders(layout, GameObject::Create("PlaceHolders"));
    Say(progress, Engine::Format("placed {0} placeholders", out.placeholders));
    PlaceFog(layout);
    return scene;
}

std::string MapBuilder::Text(const Engine::Scene& scene) {
    return SceneText(Engine::SceneIO::WriteScene(scene));
}

std::vector<std::string> MapBuilder::Layouts() {
    return Engine::AssetDatabase::Current().List("maps");
}

// The file is read in binary mode, so line endings arrive unchanged; a carriage return in the file
// would show up as a difference from a built text without one.
std::string MapBuilder::CommittedText(const MapLayout& layout) {
    std::ifstream in(Engine::Runtime::Current().contentRoot() / layout.scene, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string MapBuilder::FirstDifference(const std::string& built, const std::string& committed) {
    std::istringstream a(built), b(committed);
    std::string la, lb;
    for (int line = 1;; ++line) {
        // Both reads run on each pass, even when one text has ended, which keeps the line number
        // valid for both.
        const bool moreA = bool(std::getline(a, la)), moreB = bool(std::getline(b, lb));
        if (!moreA && !moreB) return {};
        // The test for one text ending first is needed beside the string comparison: an ended text
        // can leave an empty string, which would equal a blank line in the other.
        if (moreA != moreB || la != lb)
            return Engine::Format("line {0}: built '{1}', committed '{2}'", line, moreA ? la : "(end)",
                                  moreB ? lb : "(end)");
    }
}

void MapBuilder::Discard(Engine::Scene& scene) {
    // The roots are held in a separate vector because destroying them changes what the scene
    // contains. The scene object itself remains.
    std::vector<GameObject*> roots = scene.GetRootGameObjects();
    for (GameObject* g : roots) Engine::DestroyImmediate(g);
}

}  // namespace Tools::LevelBuilder
