#include "engine/physics/MeshCollider.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Engine::MeshCollider)

namespace Engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    s.vertices = _vertices;
    s.indices = _triangles;
    return s;
}

}  // namespace Engine
