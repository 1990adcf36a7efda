/*
 * Resolves which mesh the filter stands for: `_mesh` if set, else a cached primitive looked up on
 * first request. Primitives are shared between filters, so mesh() copies before handing out
 * something editable.
 */
#include "engine/render/MeshFilter.h"

#include "engine/serialize/TypeRegistry.h"

namespace Engine {

AQ_REGISTER_COMPONENT(MeshFilter)

const std::shared_ptr<const Mesh>& MeshFilter::sharedMesh() const {
    if (_mesh) return _mesh;
    if (!primitiveMesh_ && _primitive != PrimitiveType::None)
        primitiveMesh_ = Primitives::Shared(_primitive, _segments);
    return primitiveMesh_;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    own_.reset();
}

Mesh* MeshFilter::mesh() {
    // Both pointers must agree: once `_mesh` holds another mesh, the old copy no longer counts.
    if (own_ && _mesh == own_) return own_.get();
    std::shared_ptr<const Mesh> current = sharedMesh();
    if (!current) return nullptr;
    own_ = std::make_shared<Mesh>(*current);
    _mesh = own_;
    return own_.get();
}

MeshTriangles MeshFilter::Triangles() const {
    std::shared_ptr<const Mesh> mesh = sharedMesh();
    if (!mesh) return {};
    // int and unsigned int may alias one another; indices never reach 2^31.
    return {mesh, mesh->vertices, {reinterpret_cast<const int*>(mesh->indices.data()), mesh->indices.size()}};
}

void MeshFilter::SetPrimitive(PrimitiveType type, int segments) {
    _primitive = type;
    _segments = segments;
    // `_mesh` would hide the new primitive, and `primitiveMesh_` would keep returning the old one.
    _mesh.reset();
    own_.reset();
    primitiveMesh_.reset();
}

}  // namespace Engine
