#pragma once
// Engine-internal: include only from engine/navigation .cpp files (Detour headers).
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/physics/DebugLine.h"

namespace Engine {

/// One agent type's navigation mesh, its query object and its crowd.
class AgentTypeMesh {
public:
    AgentTypeMesh(const NavAgentTypeSettings& agent, const NavigationSettings& settings);
    ~AgentTypeMesh();
    AgentTypeMesh(const AgentTypeMesh&) = delete;
    AgentTypeMesh& operator=(const AgentTypeMesh&) = delete;

    const NavAgentTypeSettings& agent() const { return agent_; }
    /// Takes a Detour tile (dtAlloc'd) as the whole mesh and makes a new, empty crowd; false (and no
    /// mesh) when Detour refuses it.
    bool Adopt(unsigned char* data, int size, int polygons);
    void Clear();
    bool built() const { return nav_ != nullptr; }
    int polygonCount() const { return polygons_; }
    /// A copy of the mesh's tile data (empty when not built).
    std::vector<unsigned char> TileData() const;

    /// The filter of an area mask (bit i admits area i) with the area costs.
    dtQueryFilter Filter(int areaMask) const;
    /// Half extents of the box searched for the mesh under a point.
    Vector3 SearchExtents() const;
    /// The wider box a path's target falls back to when no mesh is near it (the path is then partial).
    Vector3 WideSearchExtents() const;
    /// The polygon nearest `point` within `extents`; 0 when none.
    dtPolyRef Nearest(const Vector3& point, const Vector3& extents, const dtQueryFilter& filter,
                      Vector3& nearest) const;
    /// Where a path or an agent's destination goes for `target`: the nearest mesh point in the search
    /// box, else in the wide one (a target past the mesh's edge or above it; `offMesh` is then set);
    /// 0 when none. Paths and destinations share it, so an agent walks wherever a path leads.
    dtPolyRef NearestTarget(const Vector3& target, const dtQueryFilter& filter, Vector3& nearest,
                            bool* offMesh = nullptr) const;
    bool Path(const Vector3& source, const Vector3& target, const dtQueryFilter& filter,
              NavMeshPath& path) const;
    int AreaOf(dtPolyRef ref) const;
    void AppendDebugLines(DebugLines& out) const;

    dtCrowd* crowd() { return crowd_; }
    const dtCrowd* crowd() const { return crowd_; }
    /// Places in the crowd (agents it can hold).
    int crowdCapacity() const { return crowd_ ? crowd_->getAgentCount() : 0; }
    /// Doubles the crowd's capacity: every agent moves to the new crowd where it stands, with its
    /// parameters, velocity and move target; `moved` learns each agent's (user data) new index. False,
    /// and nothing changes, when the bigger crowd cannot be made.
    bool GrowCrowd(const std::function<void(void* userData, int index)>& moved);
    /// The crowd's filter slot for an area mask (at most 16 masks per type; later ones share slot 0).
    int FilterSlot(int areaMask);

private:
    NavAgentTypeSettings agent_;
    const NavigationSettings& settings_;
    dtNavMesh* nav_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int polygons_ = 0;
    std::vector<int> filterMasks_;  ///< crowd filter slot i admits filterMasks_[i]
};

}  // namespace Engine
