#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace Engine {
class NavMeshAgent;
}

namespace Application::Utils {

/// Points on the navigation mesh for summoning, wandering and fighting. The zero vector stands for
/// "no point found" in what these return.
class NavmeshPointSpawner : public Engine::Behaviour {
    AQ_COMPONENT(NavmeshPointSpawner, Engine::Behaviour)
    static constexpr float MaxTargetDistance = 0.5f;  ///< how close, in x and z, a path's end must come
    static constexpr int MaxAttempts = 5;  ///< retries happen while fewer attempts than this were made

public:
    static constexpr float VerticalOffset = 1.0f;  ///< probe height above the agent's height
    /// Whether the agent can walk to `testPosition`: a path of at least two corners, and unless
    /// `partialPathAccepted`, one whose last corner lies within 0.5 of the point in x and z.
    static bool PointInsideNavmesh(const Engine::NavMeshAgent* agent, const Engine::Vector3& testPosition,
                                   bool partialPathAccepted);
    /// A random point of the arena floor the agent can reach, found by probing straight down at a random
    /// spot of the rectangle; at most 6 tries from `attempts` 0, the last returned whatever it is.
    /// `layerMask` is not used.
    static Engine::Vector3 GeneratePointInSurface(const Engine::Vector3& arenaSize,
                                                  const Engine::Vector3& arenaBottomLeftPosition,
                                                  const Engine::NavMeshAgent* agent, int attempts,
                                                  Engine::LayerMask layerMask);
    /// `pointsToGenerate` random points near the agent, sampled in the walkable area of the default mesh
    /// whatever the agent's type and kept when the agent can reach them (after five misses the last
    /// sample is kept anyway); a point that sampling never found is the zero vector.
    static std::vector<Engine::Vector3> GeneratePointsAroundAgent(const Engine::NavMeshAgent* agent,
                                                                  float maxRadiusToSpawn,
                                                                  int pointsToGenerate);
    /// The same into the caller's buffer (replacing what it held), so a search every frame allocates
    /// nothing once the buffer has grown.
    static void GeneratePointsAroundAgent(const Engine::NavMeshAgent* agent, float maxRadiusToSpawn,
                                          int pointsToGenerate, std::vector<Engine::Vector3>& points);
    /// Where a ray from `initialPosition` along `cameraDirection` first meets a navigation-mesh surface;
    /// with `useMoreNearToNavmeshPoint` and an agent, one retry from the end of the agent's path toward
    /// the start point.
    static Engine::Vector3 MovePointToNavmesh(const Engine::Vector3& initialPosition,
                                              const Engine::Vector3& cameraDirection,
                                              bool useMoreNearToNavmeshPoint,
                                              const Engine::NavMeshAgent* agent);

private:
    static Engine::Vector3 RandomNavmeshLocation(const Engine::NavMeshAgent* agent, float maxRadiusToSpawn,
                                                 int attempts);
};

}  // namespace Application::Utils
