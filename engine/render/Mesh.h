#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// Triangles on the CPU: positions, optional normals, texture coordinates and vertex colours, and
/// index ranges (sub-meshes) that take one material each. The renderer uploads a mesh when it first
/// draws it and again whenever its version changes.
class Mesh {
public:
    struct SubMesh {
        uint32_t start = 0;  ///< first index
        uint32_t count = 0;  ///< number of indices
    };

    Mesh();
    /// A copy is a mesh of its own: same data, a new id, so the renderer keeps separate buffers.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   ///< empty or one per vertex
    std::vector<Vector2> uv;        ///< empty or one per vertex
    std::vector<Color> colors;      ///< empty or one per vertex
    std::vector<uint32_t> indices;  ///< three per triangle
    /// Index ranges drawn with materials 0, 1, ...; empty means one range over all indices.
    std::vector<SubMesh> subMeshes;

    int subMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    /// Smooth normals from the triangles (the renderer shades flat and does not need them).
    void RecalculateNormals();
    /// Call after editing the arrays so the renderer uploads the new data.
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }
    /// Unique per mesh for the process; keys the renderer's buffers.
    uint64_t id() const { return id_; }
    size_t triangleCount() const { return indices.size() / 3; }

private:
    Bounds bounds_;
    uint64_t version_ = 1;
    uint64_t id_;
};

}  // namespace Engine
