#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/DebugLine.h"

namespace Engine {

/// Which mesh a query runs on and which areas it may use.
struct NavMeshQueryFilter {
    int agentTypeID = 0;
    int areaMask = -1;  ///< bit i admits area i; -1 admits every area
};

/// The navigation meshes, one per agent type (content/settings/navigation.json). They are built from
/// the colliders of every loaded scene when a scene with NavMeshSurface markers arrives: the marked
/// colliders are the walkable ground (in the marker's area), every other static solid collider carves
/// a hole, triggers and moving things (rigid bodies, character bodies, agents) are left out.
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    /// The mesh point nearest `source` within `maxDistance` on an admitted area.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                               const NavMeshQueryFilter& filter);
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
        return SamplePosition(source, hit, maxDistance, NavMeshQueryFilter{0, areaMask});
    }
    /// A path from `source` to `target`, no agent needed; false when no path can be made (the
    /// status is then PathInvalid).
    static bool CalculatePath(const Vector3& source, const Vector3& target, const NavMeshQueryFilter& filter,
                              NavMeshPath& path);
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
        return CalculatePath(source, target, NavMeshQueryFilter{0, areaMask}, path);
    }

    /// Area index of a name from the settings; -1 when none has it.
    static int GetAreaFromName(const std::string& name);
    static float GetAreaCost(int area);

    /// Builds every agent type's mesh again from the colliders in the world now; agents stay on, at
    /// their positions, and keep their destinations.
    static void Build();
    static bool IsBuilt(int agentTypeID);
    static int PolygonCount(int agentTypeID);
    /// A copy of one agent type's built mesh as a Detour tile (empty when none): for benchmarks that
    /// drive Detour directly on the same mesh.
    static std::vector<unsigned char> TileData(int agentTypeID);
    /// The polygon edges of one agent type's mesh, coloured by area.
    static void AppendDebugLines(int agentTypeID, DebugLines& out);
};

}  // namespace Engine
