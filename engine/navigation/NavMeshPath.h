#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class NavMeshPathStatus {
    PathComplete = 0,  ///< reaches the mesh point nearest the target
    PathPartial = 1,  ///< the target is off the mesh or not reachable; ends at the reachable point nearest it
    PathInvalid = 2,  ///< no path: no mesh near the start, or none within reach of the target
};

/// A path over a navigation mesh: its corners, the start first, the end last.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace Engine
