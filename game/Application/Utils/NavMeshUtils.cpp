/*
 * Turns an area index into a one-bit mask and samples the mesh for the agent's type.
 */
#include "Application/Utils/NavMeshUtils.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Application::Utils {

bool NavMeshUtils::SamplePosition(const Engine::Vector3& position, const Engine::NavMeshAgent* agent,
                                  int areaMask, Engine::Vector3& navMeshPosition) {
    // Written before the checks, so every failing return leaves the input position in the output.
    navMeshPosition = position;
    // An index outside the 32 areas would shift past the mask.
    if (!agent || areaMask < 0 || areaMask >= 32) return false;
    Engine::NavMeshHit hit;
    // Index 3 gives mask 8; the unsigned 1 keeps index 31 a valid shift.
    Engine::NavMeshQueryFilter filter{agent->agentTypeID(), int(1u << unsigned(areaMask))};
    if (!Engine::NavMesh::SamplePosition(position, hit, MaxDistance, filter)) return false;
    navMeshPosition = hit.position;
    return true;
}

}  // namespace Application::Utils
