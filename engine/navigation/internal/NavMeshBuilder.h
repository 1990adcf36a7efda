#pragma once
// Engine-internal: include only from engine/navigation .cpp files.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavigationSettings.h"

namespace Engine {

/// The triangles a navigation mesh is built from, in world space.
struct NavBuildInput {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  ///< three per triangle
    /// Per triangle: the area of walkable ground, or -1 for an obstacle that carves.
    std::vector<int> areas;
    /// Per triangle: ground whose winding is not known (meshes), walkable facing up or down.
    std::vector<bool> twoSided;
    Bounds walkableBounds;  ///< the ground's extent; the build covers this much
    bool hasGround = false;

    /// A solid obstacle: nothing is walkable inside its footprint between its bottom and top (its
    /// triangles alone would leave the ground under it open; Recast sees surfaces, not volumes).
    struct Volume {
        std::vector<Vector3> footprint;  ///< convex outline in x and z
        float bottom = 0, top = 0;
    };
    std::vector<Volume> obstacles;
    /// Adds a convex obstacle around the given points.
    void AddVolume(const std::vector<Vector3>& points);
};

/// Recast, from triangles to Detour tile data for one agent type.
class NavMeshBuilder {
public:
    struct Result {
        unsigned char* data = nullptr;  ///< dtAlloc'd; the navigation mesh takes ownership
        int size = 0;
        int polygons = 0;
        std::string error;
    };
    static Result Build(const NavBuildInput& input, const NavAgentTypeSettings& agent,
                        const NavBuildSettings& build);
};

}  // namespace Engine
