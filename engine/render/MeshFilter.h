#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/MeshSource.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCodec.h"
#include "engine/render/Primitives.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// Holds the mesh a MeshRenderer on the same object draws: a procedural primitive named in content,
/// or a mesh of its own (combined level geometry, written inline by the level tools, or set from code).
/// A mesh of its own wins over the primitive. A MeshCollider on the same object can collide with it.
class MeshFilter : public Behaviour, public IMeshSource {
    AQ_COMPONENT(MeshFilter, Behaviour)
    PrimitiveType _primitive = PrimitiveType::None;
    int _segments = 0;                  ///< roundness or plane cells; 0 = the primitive's default
    std::shared_ptr<const Mesh> _mesh;  ///< inline mesh; null = the primitive
    AQ_FIELDS(_primitive, _segments, _mesh)

public:
    /// The mesh drawn; null when there is none.
    const std::shared_ptr<const Mesh>& sharedMesh() const;
    /// Draws `mesh` (and saves it with the scene) instead of the primitive.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    /// This filter's own copy of its mesh, made on first use, to change in place (call MarkChanged
    /// after editing); null when there is no mesh.
    Mesh* mesh();
    MeshTriangles Triangles() const override;
    PrimitiveType primitive() const { return _primitive; }
    void SetPrimitive(PrimitiveType type, int segments = 0);

private:
    std::shared_ptr<Mesh> own_;
    mutable std::shared_ptr<const Mesh> primitiveMesh_;  ///< the primitive, looked up once
};

}  // namespace Engine
