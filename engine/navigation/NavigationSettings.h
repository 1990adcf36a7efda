#pragma once
#include <string>
#include <vector>

#include "engine/serialize/Json.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

class Runtime;

/// One kind of navigation agent: each gets its own navigation mesh, eroded by its radius.
struct NavAgentTypeSettings {
    int id = 0;  ///< the agentTypeID agents use
    std::string name;
    float radius = 0.5f;  ///< clearance kept to walls, world units [Limit: > 0]
    float height = 2.0f;  ///< headroom needed, world units [Limit: > 0]
    float climb = 0.4f;   ///< highest step walked up or down, world units [Limit: >= 0]
    float slope = 45.0f;  ///< steepest walkable slope, degrees [Limit: 0..90]
    AQ_RECORD(NavAgentTypeSettings, id, name, radius, height, climb, slope)
};

/// A navigation area: surfaces are marked with one, paths weigh it by its cost, queries filter by a
/// mask of areas (bit `index`).
struct NavAreaSettings {
    int index = 0;  ///< [Limit: 0..15]
    std::string name;
    float cost = 1.0f;  ///< path cost per world unit walked [Limit: >= 1]
    AQ_RECORD(NavAreaSettings, index, name, cost)
};

struct NavBuildSettings {
    float cellSize = 0.15f;   ///< horizontal voxel size of the mesh build, world units
    float cellHeight = 0.1f;  ///< vertical voxel size, world units
    /// Places in each agent type's crowd at first; a full crowd doubles when the next agent comes.
    int crowdCapacity = 256;
    AQ_RECORD(NavBuildSettings, cellSize, cellHeight, crowdCapacity)
};

/// content/settings/navigation.json: agent types, areas and build parameters.
struct NavigationSettings {
    /// Area indices that the engine itself relies on.
    static constexpr int WalkableArea = 0;
    static constexpr int NotWalkableArea = 1;
    static constexpr int JumpArea = 2;
    static constexpr int MaxAreas = 16;
    static constexpr float MaxAgentSize =
        100.0f;  ///< world units, the most an agent's radius, height or climb is

    std::vector<NavAgentTypeSettings> agentTypes;
    std::vector<NavAreaSettings> areas;
    NavBuildSettings build;
    AQ_RECORD(NavigationSettings, agentTypes, areas, build)

    /// The settings document `j` of `file`; a bad entry throws ContentError naming the file and the entry.
    static NavigationSettings Read(const Json& j, const std::string& file);
    /// The content's settings/navigation.json, or the defaults without one.
    static NavigationSettings Load(Runtime& runtime);
    /// One "Humanoid" type and the three built-in areas.
    static NavigationSettings Defaults();
    const NavAgentTypeSettings* AgentType(int id) const;
    /// Area index of a name; -1 when none has it.
    int AreaFromName(const std::string& name) const;
    float AreaCost(int index) const;
};

}  // namespace Engine
