#pragma once
#include "engine/core/Math.h"

namespace Engine {

/// Result of a navigation mesh query.
struct NavMeshHit {
    Vector3 position{0.0f};  ///< the mesh point found
    float distance = 0;      ///< from the query point to `position`
    int mask = 0;            ///< area bit of the polygon found (1 << area)
    bool hit = false;
};

}  // namespace Engine
