/*
 * Turns the JSON of a map layout into a MapLayout whose cells have all been checked. Load fetches
 * the document and hands it to Parse, which checks from coarse to fine: fields, grid shapes,
 * tiles, markers, then the hero slots. The first broken rule throws, so a caller gets either a
 * complete layout or none. The order matters, since the later steps index the grids without bounds
 * checks and rely on the shapes being equal by then. At, X and Z answer questions about the
 * finished layout.
 */
#include "Tools/LevelBuilder/MapLayout.h"

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>

#include "engine/core/Exceptions.h"
#include "engine/serialize/AssetDatabase.h"

namespace Tools::LevelBuilder {

namespace {

class LayoutErrors {
public:
    explicit LayoutErrors(std::string file) : file_(std::move(file)) {}
    // Being noreturn, it lets the checks go straight on after a failed test: the code behind a
    // call to Fail may assume that the rule holds.
    [[noreturn]] void Fail(const std::string& where, const std::string& rule) const {
        throw Engine::ContentError(file_ + ": " + where + ": " + rule);
    }
    // Takes indices from zero and names them from one: row 3, column 6 of levels[1] reads
    // "levels[1] row 4, column 7".
    static std::string Cell(const std::string& grid, int row, int column) {
        return grid + " row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
    }

private:
    std::string file_;
};

std::string Quoted(char c) {
    return std::string("'") + c + "'";
}

std::string RequireString(const Engine::Json& j, const char* key, const LayoutErrors& errors) {
    // Presence, type and content are tested in this order, so get runs only on a value that is
    // there and is a string.
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
        errors.Fail(key, "expected a non-empty string");
    return j[key].get<std::string>();
}

// Refusing an empty list lets Parse read the first row of a grid unasked. The lengths of the rows
// are not compared here; checkShape does that.
std::vector<std::string> ReadRows(const Engine::Json& j, const std::string& grid,
                                  const LayoutErrors& errors) {
    if (!j.is_array() || j.empty()) errors.Fail(grid, "expected a non-empty list of rows");
    std::vector<std::string> rows;
    for (size_t r = 0; r < j.size(); ++r) {
        if (!j[r].is_string()) errors.Fail(grid + " row " + std::to_string(r + 1), "expected a string");
        rows.push_back(j[r].get<std::string>());
    }
    return rows;
}

// None stands both for a hole and for an unknown character, so Parse tests for ' ' itself before
// it treats None as an error.
TileKind GroundKind(char c) {
    switch (c) {
        case '.':
            return TileKind::Floor;
        case '^':
            return TileKind::Hazard;
        default:
            return TileKind::None;
    }
}

// '.' gives None here although it is floor on the ground level, so the same character means
// different things by level.
TileKind UpperKind(char c) {
    switch (c) {
        case '#':
            return TileKind::Wall;
        case '%':
            return TileKind::BouncyWall;
        default:
            return TileKind::None;
    }
}

// Fills kind and slot and leaves row and column at 0 for the caller to set; on an unknown
// character m stays untouched. The slot is the distance from the first character of its range: '3'
// - '1' and 'C' - 'A' both give slot 2. A new letter must stay outside a-d and A-D, which are
// tested first.
bool ReadMarker(char c, Marker& m) {
    if (c >= '1' && c <= '4')
        m = {MarkerKind::StartPoint, c - '1'};
    else if (c >= 'a' && c <= 'd')
        m = {MarkerKind::Key, c - 'a'};
    else if (c >= 'A' && c <= 'D')
        m = {MarkerKind::Chest, c - 'A'};
    else if (c == '$')
        m = {MarkerKind::CoinCluster};
    else if (c == 'o')
        m = {MarkerKind::Coin};
    else if (c == 'S')
        m = {MarkerKind::Slime};
    else if (c == 'M')
        m = {MarkerKind::Mushroom};
    else if (c == 'W')
        m = {MarkerKind::Bat};
    else if (c == 'G')
        m = {MarkerKind::Crocodile};
    else if (c == 'K')
        m = {MarkerKind::Crab};
    else
        return false;
    return true;
}

}  // namespace

const char* TileKindName(TileKind kind) {
    switch (kind) {
        case TileKind::Floor:
            return "Floor";
        case TileKind::Hazard:
            return "Hazard";
        case TileKind::Wall:
            return "Wall";
        case TileKind::BouncyWall:
            return "BouncyWall";
        default:
            return "";
    }
}

// The path serves twice: to find the document and to name it in error messages.
MapLayout MapLayout::Load(const std::string& contentPath) {
    return Parse(Engine::AssetDatabase::Current().LoadJson(contentPath), contentPath);
}

MapLayout MapLayout::Parse(const Engine::Json& json, const std::string& file) {
    const LayoutErrors errors(file);
    if (!json.is_object()) errors.Fail("(document)", "expected an object");
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        // Keys that begin with "//" and the key "$comment" are notes and pass; any other unknown
        // key is an error, so a misspelt field is reported by its own name.
        if (key.rfind("//", 0) == 0 || key == "$comment") continue;
        if (key != "name" && key != "scene" && key != "theme" && key != "levels" && key != "markers")
            errors.Fail(key, "unknown field (name, scene, theme, levels, markers)");
    }
    MapLayout layout;
    layout.file = file;
    layout.name = RequireString(json, "name", errors);
    layout.scene = RequireString(json, "scene", errors);
    // The tools write the scene there: a layout must not reach outside the content folder.
    const std::filesystem::path scene(layout.scene);
    // The path is compared element by element: "maps/../x.json" is refused, while a name that
    // merely contains two dots, such as "a..b.json", is not.
    if (scene.is_absolute() || std::find(scene.begin(), scene.end(), "..") != scene.end())
        errors.Fail("scene", "'" + layout.scene + "': expected a path inside the content folder");
    layout.theme = RequireString(json, "theme", errors);
    if (!json.contains("levels") || !json["levels"].is_array() || json["levels"].size() < 2)
        errors.Fail("levels", "expected the ground and at least one level above it");
    if (!json.contains("markers")) errors.Fail("markers", "expected the marker rows");

    const Engine::Json& levels = json["levels"];
    for (size_t i = 0; i < levels.size(); ++i)
        layout.levels.push_back(ReadRows(levels[i], "levels[" + std::to_string(i) + "]", errors));
    const std::vector<std::string> markerRows = ReadRows(json["markers"], "markers", errors);

    // The first row of the ground sets the size for every grid. If that row is an empty string,
    // columns is 0, the cell loops do nothing and the layout fails below for want of a ground
    // tile.
    layout.rows = int(layout.levels[0].size());
    layout.columns = int(layout.levels[0][0].size());
    // After this has passed for all grids, any row below rows and column below columns is a valid
    // index in each of them.
    auto checkShape = [&](const std::vector<std::string>& grid, const std::string& name) {
        if (int(grid.size()) != layout.rows)
            errors.Fail(name, "expected " + std::to_string(layout.rows) + " rows like levels[0], found " +
                                  std::to_string(grid.size()));
        for (size_t r = 0; r < grid.size(); ++r)
            if (int(grid[r].size()) != layout.columns)
                errors.Fail(name + " row " + std::to_string(r + 1),
                            "expected " + std::to_string(layout.columns) +
                                " columns like levels[0] row 1, found " + std::to_string(grid[r].size()));
    };
    for (size_t i = 0; i < layout.levels.size(); ++i)
        checkShape(layout.levels[i], "levels[" + std::to_string(i) + "]");
    checkShape(markerRows, "markers");

    // The bounds start inverted so that the first ground tile sets all four; a minRow still at
    // INT_MAX afterwards means that there was none.
    int minRow = INT_MAX, maxRow = INT_MIN, minColumn = INT_MAX, maxColumn = INT_MIN;
    for (size_t i = 0; i < layout.levels.size(); ++i) {
        const std::string grid = "levels[" + std::to_string(i) + "]";
        for (int r = 0; r < layout.rows; ++r)
            for (int c = 0; c < layout.columns; ++c) {
                const char ch = layout.levels[i][size_t(r)][size_t(c)];
                const std::string cell = LayoutErrors::Cell(grid, r, c);
                if (i == 0) {
                    if (ch != ' ' && GroundKind(ch) == TileKind::None)
                        errors.Fail(cell,
                                    Quoted(ch) + " is not a ground tile ('.' floor, '^' hazard, ' ' none)");
                    // Floor and hazard both widen the bounds, holes do not, so empty margins
                    // around a map don't shift its centre.
                    if (GroundKind(ch) != TileKind::None) {
                        minRow = std::min(minRow, r), maxRow = std::max(maxRow, r);
                        minColumn = std::min(minColumn, c), maxColumn = std::max(maxColumn, c);
                    }
                    continue;
                }
                if (ch != ' ' && ch != '.' && UpperKind(ch) == TileKind::None)
                    errors.Fail(cell, Quoted(ch) +
                                          " is not a wall tile ('#' wall, '%' bouncy wall, ' ' or '.' none)");
                // Levels are checked from the bottom up, so the level below is already known to be
                // good. By this rule a tile on levels[3] has tiles under it all the way to the
                // ground; a hazard counts as support too.
                if (UpperKind(ch) != TileKind::None && layout.At(int(i) - 1, r, c) == TileKind::None)
                    errors.Fail(cell, Quoted(ch) + " stands on nothing: levels[" + std::to_string(i - 1) +
                                          "] has no tile below it");
            }
    }
    if (minRow == INT_MAX) errors.Fail("levels[0]", "has no ground tile");
    // The centre may fall between cells: ground in rows 2 to 5 gives 3.5, so rows 3 and 4 lie half
    // a cell to either side of the origin.
    layout.centerRow_ = float(minRow + maxRow) * 0.5f;
    layout.centerColumn_ = float(minColumn + maxColumn) * 0.5f;

    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.columns; ++c) {
            const char ch = markerRows[size_t(r)][size_t(c)];
            if (ch == ' ' || ch == '.') continue;
            Marker m;
            const std::string cell = LayoutErrors::Cell("markers", r, c);
            if (!ReadMarker(ch, m))
                errors.Fail(cell, Quoted(ch) +
                                      " is not a marker (1-4 start, a-d key, A-D chest, $ coins, o coin, "
                                      "S slime, M mushroom, W bat, G crocodile, K crab)");
            // Refuses holes as well as hazards.
            if (layout.At(0, r, c) != TileKind::Floor)
                errors.Fail(cell, Quoted(ch) + " must lie on a floor tile");
            // Looking at level 1 is enough, because a tile higher up can't exist without one here.
            if (layout.At(1, r, c) != TileKind::None) errors.Fail(cell, Quoted(ch) + " lies under a wall");
            m.row = r;
            m.column = c;
            layout.markers.push_back(m);
        }
    // Every slot of the four heroes has exactly one start point, key spot and chest spot.
    const struct {
        MarkerKind kind;
        const char* what;
        char first;
    } slotted[] = {{MarkerKind::StartPoint, "start point", '1'},
                   {MarkerKind::Key, "key spot", 'a'},
                   {MarkerKind::Chest, "chest spot", 'A'}};
    for (const auto& s : slotted) {
        std::array<int, 4> seen{};
        for (const Marker& m : layout.markers) {
            if (m.kind != s.kind) continue;
            // The count before the increment is tested, so the first marker of a slot passes and
            // the second fails, naming its own cell. ReadMarker yields slots 0 to 3 only, which
            // keeps the index in range.
            if (seen[size_t(m.slot)]++)
                errors.Fail(LayoutErrors::Cell("markers", m.row, m.column),
                            std::string("a second ") + s.what + " of slot " + std::to_string(m.slot) + " (" +
                                Quoted(char(s.first + m.slot)) + ")");
        }
        for (int slot = 0; slot < 4; ++slot)
            if (!seen[size_t(slot)])
                errors.Fail("markers", std::string("no ") + s.what + " for slot " + std::to_string(slot) +
                                           " (" + Quoted(char(s.first + slot)) + ")");
    }
    return layout;
}

// A position outside the grid is None, just like an empty cell, so a neighbour beyond the edge may
// be asked for.
TileKind MapLayout::At(int level, int row, int column) const {
    if (level < 0 || level >= int(levels.size()) || row < 0 || row >= rows || column < 0 || column >= columns)
        return TileKind::None;
    const char ch = levels[size_t(level)][size_t(row)][size_t(column)];
    return level == 0 ? GroundKind(ch) : UpperKind(ch);
}

// With ground in columns 0 to 3 the centre is 1.5, so column 0 lies at -1.5 and column 3 at 1.5.
float MapLayout::X(int column) const {
    return (float(column) - centerColumn_) * CellSize;
}

// The subtraction is the other way round than in X because rows run down from +z: with ground in
// rows 0 to 3, row 0 lies at 1.5.
float MapLayout::Z(int row) const {
    return (centerRow_ - float(row)) * CellSize;
}

}  // namespace Tools::LevelBuilder
