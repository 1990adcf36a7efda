#include "Application/Utils/NavmeshPointSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Physics.h"

namespace Application::Utils {

using Engine::Vector3;

namespace {
constexpr int WalkableAreaMask = 1;  // area 0 only
}

bool NavmeshPointSpawner::PointInsideNavmesh(const Engine::NavMeshAgent* agent, const Vector3& testPosition,
                                             bool partialPathAccepted) {
    if (!agent) return false;
    // One path buffer for every test: computer heroes ask every frame.
    static Engine::NavMeshPath path;
    if (!agent->CalculatePath(testPosition, path)) return false;
    if (path.corners.size() < 2) return false;
    if (partialPathAccepted) return true;
    const Vector3& last = path.corners.back();
    return Engine::Math::Magnitude(Engine::Vector2(last.x - testPosition.x, last.z - testPosition.z)) <=
           MaxTargetDistance;
}

Vector3 NavmeshPointSpawner::GeneratePointInSurface(const Vector3& arenaSize,
                                                    const Vector3& arenaBottomLeftPosition,
                                                    const Engine::NavMeshAgent* agent, int attempts,
                                                    Engine::LayerMask /*layerMask*/) {
    if (!agent) return Vector3(0.0f);
    // Each try probes once. A hit is told apart from a miss by a flag, not by the zero vector, so a
    // reachable point at the world's origin is taken like any other.
    for (;;) {
        float r1 = Engine::Random::Value();
        float r2 = Engine::Random::Value();
        Vector3 origin(arenaBottomLeftPosition.x + arenaSize.x * r1, agent->height() + VerticalOffset,
                       arenaBottomLeftPosition.z + arenaSize.z * r2);
        Engine::RaycastHit hit;
        bool found = Engine::Physics::Raycast(origin, Engine::Math::Down(), hit);
        Vector3 point = found ? hit.point : Vector3(0.0f);
        bool inside = found && PointInsideNavmesh(agent, point, false);
        if (attempts <= MaxAttempts - 1 && !inside) {
            ++attempts;
            continue;
        }
        return point;
    }
}

Vector3 NavmeshPointSpawner::RandomNavmeshLocation(const Engine::NavMeshAgent* agent, float maxRadiusToSpawn,
                                                   int attempts) {
    if (!agent) return Vector3(0.0f);
    for (;;) {
        Vector3 candidate =
            agent->transform()->position() + Engine::Random::InsideUnitSphere() * maxRadiusToSpawn;
        Engine::NavMeshHit hit;
        // Sampled by area alone, on the default mesh, whatever the agent's own type (a computer hero
        // changes type at low health); the path test below is the agent's own.
        bool found = Engine::NavMesh::SamplePosition(candidate, hit, maxRadiusToSpawn, WalkableAreaMask);
        Vector3 point = found ? hit.position : Vector3(0.0f);
        bool inside = found && PointInsideNavmesh(agent, point, false);
        if (attempts > MaxAttempts - 1 || inside) return point;
        ++attempts;
    }
}

std::vector<Vector3> NavmeshPointSpawner::GeneratePointsAroundAgent(const Engine::NavMeshAgent* agent,
                                                                    float maxRadiusToSpawn,
                                                                    int pointsToGenerate) {
    std::vector<Vector3> points;
    GeneratePointsAroundAgent(agent, maxRadiusToSpawn, pointsToGenerate, points);
    return points;
}

void NavmeshPointSpawner::GeneratePointsAroundAgent(const Engine::NavMeshAgent* agent, float maxRadiusToSpawn,
                                                    int pointsToGenerate, std::vector<Vector3>& points) {
    points.resize(size_t(std::max(0, pointsToGenerate)));
    for (auto& p : points) p = RandomNavmeshLocation(agent, maxRadiusToSpawn, 0);
}

Vector3 NavmeshPointSpawner::MovePointToNavmesh(const Vector3& initialPosition,
                                                const Vector3& cameraDirection,
                                                bool useMoreNearToNavmeshPoint,
                                                const Engine::NavMeshAgent* agent) {
    Vector3 direction = Engine::Math::Normalized(cameraDirection);
    // The hits come nearest first, so the surface taken is the first one the ray meets. The list is
    // borrowed from one kept for every summon's placement.
    static std::vector<Engine::RaycastHit> kept;
    std::vector<Engine::RaycastHit> hits;
    hits.swap(kept);
    Engine::Physics::RaycastAll(initialPosition, direction, hits);
    const Engine::RaycastHit* surface = nullptr;
    for (const Engine::RaycastHit& hit : hits)
        if (hit.gameObject()->GetComponent<Engine::NavMeshSurface>()) {
            surface = &hit;
            break;
        }
    const Vector3 found = surface ? surface->point : Vector3(0.0f);
    kept.swap(hits);
    if (surface) return found;
    if (!useMoreNearToNavmeshPoint || !agent) return Vector3(0.0f);
    Engine::NavMeshPath path;
    if (agent->CalculatePath(initialPosition, path) && !path.corners.empty())
        return MovePointToNavmesh(path.corners.back(), cameraDirection, false, nullptr);
    return Vector3(0.0f);
}

}  // namespace Application::Utils
