/*
 * Loads the navigation settings and rejects values the mesh build and path search cannot work
 * with. Load passes the content file to Read, which fills the fields by reflection and then checks
 * them, reporting a bad one by its place in the document. Without a file the defaults are used,
 * and these do not go through the checks.
 */
#include "engine/navigation/NavigationSettings.h"

#include <set>

#include "engine/core/Exceptions.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Codec.h"
#include "engine/serialize/Json.h"

namespace Engine {

NavigationSettings NavigationSettings::Defaults() {
    NavigationSettings s;
    s.agentTypes.push_back({0, "Humanoid", 0.5f, 2.0f, 0.4f, 45.0f});
    s.areas.push_back({WalkableArea, "Walkable", 1.0f});
    s.areas.push_back({NotWalkableArea, "Not Walkable", 1.0f});
    s.areas.push_back({JumpArea, "Jump", 2.0f});
    return s;
}

NavigationSettings NavigationSettings::Load(Runtime& runtime) {
    const std::string file = "settings/navigation.json";
    AssetDatabase* db = runtime.Get<AssetDatabase>();
    if (db && db->Exists(file)) return Read(db->LoadJson(file), file);
    return Defaults();
}

NavigationSettings NavigationSettings::Read(const Json& j, const std::string& file) {
    Serial::ReadContext ctx(file);
    NavigationSettings s;
    Serial::ReadFields(j, s, ctx);
    std::set<int> ids;
    for (size_t i = 0; i < s.agentTypes.size(); ++i) {
        const auto& t = s.agentTypes[i];
        std::string where = "/agentTypes/" + std::to_string(i);
        // insert reports false for an id already seen: with ids 0, 1, 0 the error names
        // /agentTypes/2/id.
        if (t.id < 0 || !ids.insert(t.id).second)
            ctx.FailAt(where + "/id", "agent type ids are unique and not negative");
        // The mesh build counts these in cells (ints): the upper bounds keep that count sane.
        if (!(t.radius > 0 && t.radius <= MaxAgentSize))
            ctx.FailAt(where + "/radius", "expected a radius above 0 and at most 100");
        // Each range is tested as "not inside" rather than "outside", so NaN fails too.
        if (!(t.height > 0 && t.height <= MaxAgentSize))
            ctx.FailAt(where + "/height", "expected a height above 0 and at most 100");
        if (!(t.climb >= 0 && t.climb <= MaxAgentSize))
            ctx.FailAt(where + "/climb", "expected a climb from 0 to 100");
        if (!(t.slope >= 0 && t.slope <= 90))
            ctx.FailAt(where + "/slope", "expected a slope from 0 to 90 degrees");
    }
    if (s.agentTypes.empty()) ctx.FailAt("/agentTypes", "expected at least one agent type");
    std::set<int> indices;
    for (size_t i = 0; i < s.areas.size(); ++i) {
        const auto& a = s.areas[i];
        std::string where = "/areas/" + std::to_string(i);
        // An index becomes a bit of an int area mask; the highest, 15, gives 32768.
        if (a.index < 0 || a.index >= MaxAreas || !indices.insert(a.index).second)
            ctx.FailAt(where + "/index", "area indices are unique, from 0 to 15");
        // Detour estimates the remaining way by straight distance; a cost below 1 would make that
        // estimate too high and the chosen paths worse.
        if (!(a.cost >= 1)) ctx.FailAt(where + "/cost", "expected a cost of 1 or more");
    }
    if (!(s.build.cellSize > 0.01f && s.build.cellSize <= 10))
        ctx.FailAt("/build/cellSize", "expected a cell size above 0.01 and at most 10");
    if (!(s.build.cellHeight > 0.01f && s.build.cellHeight <= 10))
        ctx.FailAt("/build/cellHeight", "expected a cell height above 0.01 and at most 10");
    if (s.build.crowdCapacity < 1) ctx.FailAt("/build/crowdCapacity", "expected at least 1");
    return s;
}

const NavAgentTypeSettings* NavigationSettings::AgentType(int id) const {
    for (const auto& t : agentTypes)
        if (t.id == id) return &t;
    return nullptr;
}

// Names are not checked for duplicates; the first area with the name wins.
int NavigationSettings::AreaFromName(const std::string& name) const {
    for (const auto& a : areas)
        if (a.name == name) return a.index;
    return -1;
}

// An index without an entry costs 1, the lowest cost allowed, so areas may be left out of the
// file.
float NavigationSettings::AreaCost(int index) const {
    for (const auto& a : areas)
        if (a.index == index) return a.cost;
    return 1.0f;
}

}  // namespace Engine
