#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/serialize/Enum.h"

namespace Engine {

AQ_ENUM(PrimitiveType, int, None = 0, Box = 1, Sphere = 2, Capsule = 3, Cylinder = 4, Cone = 5, Plane = 6,
        Quad = 7)

/// Procedural meshes in the usual unit sizes: a 1 m box, a sphere of 1 m diameter, a capsule and a
/// cylinder 2 m tall with 0.5 m radius, a cone 1 m tall with 0.5 m radius (base at y = -0.5), a
/// 10 m x 10 m plane grid facing +y, and a 1 m quad facing -z (toward a camera looking along +z).
namespace Primitives {

/// `segments` sets the roundness (slices around) or the plane's grid cells per side; 0 = default.
std::shared_ptr<Mesh> Create(PrimitiveType type, int segments = 0);
/// Shared, immutable copy of a primitive (one per type and segment count for the process).
std::shared_ptr<const Mesh> Shared(PrimitiveType type, int segments = 0);

}  // namespace Primitives
}  // namespace Engine
