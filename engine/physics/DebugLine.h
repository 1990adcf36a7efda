#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// One segment of a debug drawing (collider wireframes, navigation meshes), in world space.
struct DebugLine {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Color color = Color::Green();
};

using DebugLines = std::vector<DebugLine>;

}  // namespace Engine
