#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Tools/LevelBuilder/MapLayout.h"

namespace Engine {
class Scene;
}

namespace Tools::LevelBuilder {

/// What one build made, for the progress report and the tests.
struct MapBuildReport {
    struct Combined {
        std::string kind;
        int objects = 0;   ///< combined mesh objects
        int vertices = 0;  ///< after welding
        int tiles = 0;     ///< tiles merged into them
    };
    int tiles = 0;   ///< registered
    int hidden = 0;  ///< enclosed tiles removed
    std::vector<Combined> combined;
    int keptTiles = 0;     ///< tiles of kinds that are not combined (hazards)
    int placeholders = 0;  ///< markers placed (a coin cluster counts its five coins)
};

/// The level builder's command: from a map layout it registers the rule tiles, generates them level by
/// level from the top down (so that enclosed tiles under enclosed tiles of the same name are hidden),
/// removes the hidden ones, combines each kind's meshes within the vertex limit (floors become the
/// walkable ground and the villain's floor), places the placeholders and the fog plane, and leaves the
/// map in a new scene of the running engine, ready to be written.
class MapBuilder {
public:
    using Progress = std::function<void(const std::string&)>;

    /// Builds the map into a new scene, which becomes the active one. Bad content (a missing tile kind
    /// or template) throws ContentError. Without `combine` the generated tiles stay as they are (to
    /// compare what combining saves).
    static Engine::Scene* Build(const MapLayout& layout, const Progress& progress = {},
                                MapBuildReport* report = nullptr, bool combine = true);
    /// The scene as the text of its scene file.
    static std::string Text(const Engine::Scene& scene);
    /// Removes everything the scene holds (to build the next map in the same engine).
    static void Discard(Engine::Scene& scene);

    /// Every map layout of the content (content/maps/*.json), by path.
    static std::vector<std::string> Layouts();
    /// The text of the scene file a layout's scene is committed as; empty when there is none.
    static std::string CommittedText(const MapLayout& layout);
    /// The first line where two texts differ (1-based), with both versions of it; empty when equal.
    static std::string FirstDifference(const std::string& built, const std::string& committed);

    /// Tile kinds and templates the builder reads.
    static std::string KindPath(const std::string& theme, TileKind kind);
    static constexpr const char* TileTemplatePath = "templates/Tiles/Tile.json";
    static constexpr const char* FogMaterialPath = "data/Tiles/FogOfWar.json";
    /// Spacing of the fog plane's vertices, and how far it reaches past the map.
    static constexpr float FogVertexSpacing = 0.5f;
    static constexpr float FogMargin = 3.0f;
    /// The fog lies above the heroes' heads and the walls' tops.
    static constexpr float FogMinimumHeight = 2.25f;
    /// Offsets of the five coins of a cluster from the cell's centre.
    static constexpr float CoinClusterSpread = 0.3f;
};

}  // namespace Tools::LevelBuilder
