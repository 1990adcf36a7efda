#pragma once
#include <memory>
#include <vector>

#include "engine/core/MeshSource.h"
#include "engine/physics/Collider.h"

namespace Engine {

/// A triangle surface (floors, combined level geometry): its own triangles, or those its object draws
/// (`_useObjectMesh`: the MeshFilter's mesh, read when the collider joins the world or is told again, so
/// a combined level mesh is stored once). Meshes collide with the other shapes, not with each other; a
/// ray or query never starts inside one.
class MeshCollider final : public Collider {
    AQ_COMPONENT(MeshCollider, Collider)
    std::vector<Vector3> _vertices;  ///< local positions
    std::vector<int> _triangles;     ///< three vertex indices per triangle
    bool _useObjectMesh = false;     ///< collide with the object's drawn mesh instead
    AQ_FIELDS(_vertices, _triangles, _useObjectMesh)

public:
    /// Replaces the triangles (local space); indices out of range are skipped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    /// Collides with the mesh its object draws now (and keeps that mesh until told again).
    void UseObjectMesh();
    bool usesObjectMesh() const { return _useObjectMesh; }
    /// The triangles it collides with.
    std::span<const Vector3> vertices() const;
    std::span<const int> triangles() const;
    ColliderShape shape() const override;

private:
    /// The object's mesh as read; kept so that the physics world can read the arrays it was given.
    mutable MeshTriangles objectMesh_;
    mutable bool objectMeshRead_ = false;
    void ReadObjectMesh() const;
};

}  // namespace Engine
