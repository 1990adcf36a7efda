/*
 * Gives meshes a process-wide identity and derives bounds and normals from their arrays. The id
 * tells meshes apart and the version tells states of one mesh apart, so construction draws a new
 * id, while assignment keeps the id and raises the version. Code that edits the arrays directly
 * has to refresh the bounds and call MarkChanged itself.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh() : id_(g_nextMeshId++) {}

Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices(other.vertices),
      normals(other.normals),
      uv(other.uv),
      colors(other.colors),
      indices(other.indices),
      subMeshes(other.subMeshes),
      bounds_(other.bounds_),
      id_(g_nextMeshId++) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices = other.vertices;
    normals = other.normals;
    uv = other.uv;
    colors = other.colors;
    indices = other.indices;
    subMeshes = other.subMeshes;
    bounds_ = other.bounds_;
    MarkChanged();
    return *this;
}

// Without sub-meshes any index gets the whole range, so 36 indices give {0, 36}; with them, an
// index outside the list gets an empty range.
Mesh::SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) return {0, uint32_t(indices.size())};
    if (index < 0 || size_t(index) >= subMeshes.size()) return {0, 0};
    return subMeshes[size_t(index)];
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Front faces are counter-clockwise on screen; in this left-handed world that makes
        // cross(b - a, c - a) point into the surface.
        Vector3 n = glm::cross(vertices[c] - vertices[a], vertices[b] - vertices[a]);
        // The cross product is added at full length, so larger triangles weigh more in a shared
        // vertex's normal.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = Math::Normalized(n);
    MarkChanged();
}

}  // namespace Engine
