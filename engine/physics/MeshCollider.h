#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

/// A triangle surface (floors, combined level geometry). Meshes collide with the other shapes, not
/// with each other; a ray or query never starts inside one.
class MeshCollider final : public Collider {
    AQ_COMPONENT(MeshCollider, Collider)
    std::vector<Vector3> _vertices;  ///< local positions
    std::vector<int> _triangles;     ///< three vertex indices per triangle
    AQ_FIELDS(_vertices, _triangles)

public:
    /// Replaces the triangles (local space); indices out of range are skipped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<int>& triangles() const { return _triangles; }
    ColliderShape shape() const override;
};

}  // namespace Engine
