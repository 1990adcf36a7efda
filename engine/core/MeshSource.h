#pragma once
#include <memory>
#include <span>

#include "engine/core/Math.h"

namespace Engine {

/// Triangles in an object's local space, with what keeps their arrays alive.
struct MeshTriangles {
    std::shared_ptr<const void> owner;
    std::span<const Vector3> vertices;
    std::span<const int> indices;  ///< three per triangle
};

/// A component that offers its triangles to the other components of its object: a MeshFilter's drawn
/// mesh, which a MeshCollider can collide with instead of keeping a copy.
class IMeshSource {
public:
    virtual ~IMeshSource() = default;
    /// Empty when there is no mesh.
    virtual MeshTriangles Triangles() const = 0;
};

}  // namespace Engine
