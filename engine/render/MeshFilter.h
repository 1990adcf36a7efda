#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// Holds the mesh a MeshRenderer on the same object draws: a procedural primitive named in content,
/// or a mesh set from code (combined meshes, tools).
class MeshFilter : public Behaviour {
    AQ_COMPONENT(MeshFilter, Behaviour)
    PrimitiveType _primitive = PrimitiveType::None;
    int _segments = 0;  ///< roundness or plane cells; 0 = the primitive's default
    AQ_FIELDS(_primitive, _segments)

public:
    /// The mesh drawn; null when there is none.
    std::shared_ptr<const Mesh> sharedMesh() const;
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    PrimitiveType primitive() const { return _primitive; }
    void SetPrimitive(PrimitiveType type, int segments = 0);

private:
    mutable std::shared_ptr<const Mesh> mesh_;
    mutable bool resolved_ = false;
};

}  // namespace Engine
