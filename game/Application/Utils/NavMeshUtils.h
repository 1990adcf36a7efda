#pragma once
#include "engine/core/Math.h"

namespace Engine {
class NavMeshAgent;
}

namespace Application::Utils {

class NavMeshUtils {
public:
    /// The mesh point within 1.0 of `position` on the agent's mesh, in the one area whose index
    /// `areaMask` holds (despite its name, an index: area 1 << areaMask). `navMeshPosition` is the point
    /// found, or `position` when none is (or the index is outside 0..31, or there is no agent).
    static bool SamplePosition(const Engine::Vector3& position, const Engine::NavMeshAgent* agent,
                               int areaMask, Engine::Vector3& navMeshPosition);

private:
    static constexpr float MaxDistance = 1.0f;
};

}  // namespace Application::Utils
