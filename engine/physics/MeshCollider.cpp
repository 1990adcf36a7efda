/*
 * Supplies a triangle shape from one of two sources: arrays stored in the component, or the
 * object's own mesh, read on first use and then kept. The shape holds spans into those arrays, so
 * the setters change the data or clear the read flag first and call ShapeChanged last.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Engine::MeshCollider)

namespace Engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::UseObjectMesh() {
    _useObjectMesh = true;
    objectMeshRead_ = false;
    ShapeChanged();
}

void MeshCollider::ReadObjectMesh() const {
    if (objectMeshRead_) return;
    // Set even when no source is found, so the search is not repeated until UseObjectMesh clears
    // the flag.
    objectMeshRead_ = true;
    const IMeshSource* source = gameObject() ? gameObject()->GetComponent<IMeshSource>() : nullptr;
    objectMesh_ = source ? source->Triangles() : MeshTriangles{};
}

std::span<const Vector3> MeshCollider::vertices() const {
    if (!_useObjectMesh) return _vertices;
    ReadObjectMesh();
    return objectMesh_.vertices;
}

std::span<const int> MeshCollider::triangles() const {
    if (!_useObjectMesh) return _triangles;
    ReadObjectMesh();
    return objectMesh_.indices;
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    s.vertices = vertices();
    s.indices = triangles();
    return s;
}

}  // namespace Engine
