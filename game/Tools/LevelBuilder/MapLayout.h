#pragma once
#include <string>
#include <vector>

#include "engine/serialize/Json.h"

namespace Tools::LevelBuilder {

/// What a cell of a height level holds. Level 0 is the ground: '.' floor, '^' hazard (thorns), ' '
/// nothing (a hole). Higher levels stand on the cell below: '#' wall, '%' bouncy wall, ' ' or '.'
/// nothing.
enum class TileKind { None, Floor, Hazard, Wall, BouncyWall };

/// What the marker grid puts on a floor cell: '1'..'4' the start point of slot 0..3, 'a'..'d' the key
/// spot of slot 0..3, 'A'..'D' the chest spot of slot 0..3, '$' a cluster of five coins, 'o' one coin,
/// 'S' slime, 'M' mushroom, 'W' bat, 'G' crocodile, 'K' crab; ' ' or '.' nothing.
enum class MarkerKind {
    None,
    StartPoint,
    Key,
    Chest,
    CoinCluster,
    Coin,
    Slime,
    Mushroom,
    Bat,
    Crocodile,
    Crab
};

struct Marker {
    MarkerKind kind = MarkerKind::None;
    int slot = 0;  ///< start points, keys and chests: the hero slot
    int row = 0, column = 0;
};

/// A map as its author wrote it (content/maps/*.json): a grid of cells per height level, rows from the
/// top (+z) down, columns from the left (-x); and a grid of markers over level 0.
/// {"name": "Map01", "scene": "scenes/Maps/Map01.json", "theme": "Meadow",
///  "levels": [["....", ...], ["####", ...]], "markers": ["1..$", ...]}
struct MapLayout {
    std::string file;   ///< content path of the layout
    std::string name;   ///< the scene's name
    std::string scene;  ///< content path of the scene it builds
    std::string theme;  ///< the tile kinds of data/Tiles/<theme>/
    int rows = 0, columns = 0;
    std::vector<std::vector<std::string>> levels;  ///< [level][row], each row `columns` long
    std::vector<Marker> markers;                   ///< in row order, then column order

    /// Reads a layout, checking every cell; a bad one throws ContentError naming the file, the grid,
    /// the row and the column ("levels[1] row 4, column 7").
    static MapLayout Parse(const Engine::Json& json, const std::string& file);
    /// Reads content/<path>.
    static MapLayout Load(const std::string& contentPath);

    TileKind At(int level, int row, int column) const;
    /// Where a cell's centre lies, at the height of level 0: the ground's bounds are centred on the
    /// origin.
    float X(int column) const;
    float Z(int row) const;

    /// Cell size (metres) of every map.
    static constexpr float CellSize = 1.0f;

private:
    float centerColumn_ = 0, centerRow_ = 0;
};

const char* TileKindName(TileKind kind);

}  // namespace Tools::LevelBuilder
