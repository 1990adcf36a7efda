#pragma once
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSettings.h"

namespace Engine {

class NavMeshAgent;
class AgentTypeMesh;

/// The navigation module: one Detour mesh and crowd per agent type. Meshes are built when a scene
/// with NavMeshSurface markers activates (before its load completes, so the scene's set-up code finds
/// them), and again when such a scene unloads. Crowds move their agents once a frame after Update.
/// The game reaches it through NavMesh and NavMeshAgent.
class Navigation final : public Subsystem {
public:
    explicit Navigation(Runtime& runtime);
    ~Navigation() override;
    static Navigation& Current();
    const NavigationSettings& settings() const { return settings_; }

    void OnSceneActivated(Scene* scene) override;
    void OnSceneUnloading(Scene* scene) override;
    void OnPostUpdate() override;
    void OnEndOfFrame() override;

    // NavMesh.
    void Build();
    bool IsBuilt(int agentTypeID) const;
    int PolygonCount(int agentTypeID) const;
    std::vector<unsigned char> TileData(int agentTypeID) const;
    void AppendDebugLines(int agentTypeID, DebugLines& out) const;
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                        const NavMeshQueryFilter& filter) const;
    bool CalculatePath(const Vector3& source, const Vector3& target, const NavMeshQueryFilter& filter,
                       NavMeshPath& path) const;

    // NavMeshAgent.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    void ParametersChanged(NavMeshAgent& agent);
    Vector3 Velocity(const NavMeshAgent& agent) const;
    void SetVelocity(NavMeshAgent& agent, const Vector3& velocity);
    Vector3 Position(const NavMeshAgent& agent) const;
    bool IsOnMesh(const NavMeshAgent& agent) const;
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    void ChangeAgentType(NavMeshAgent& agent, int agentTypeID);

private:
    AgentTypeMesh* MeshOf(int agentTypeID) const;
    /// Puts an enabled agent into its type's crowd at `position`; false when no mesh is near.
    bool Place(NavMeshAgent& agent, const Vector3& position);
    void Unplace(NavMeshAgent& agent);
    /// Doubles a full crowd; its agents walk on from where they are, and keep their destinations.
    bool GrowCrowd(AgentTypeMesh& mesh);
    /// Places the agent again at `position`, keeping its destination when there is one.
    void Replace(NavMeshAgent& agent, const Vector3& position);
    void FollowMovedTransforms();
    void WriteBack(float dt);

    static inline Navigation* current_ = nullptr;
    NavigationSettings settings_;
    std::vector<std::unique_ptr<AgentTypeMesh>> meshes_;  ///< one per agent type, in settings order
    std::vector<NavMeshAgent*> agents_;                   ///< enabled agents, in enabling order
    std::vector<NavMeshAgent*> agentScratch_;             ///< FollowMovedTransforms' copy
    bool rebuildPending_ = false;
};

}  // namespace Engine
