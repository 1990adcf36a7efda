#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/DebugLine.h"

namespace Engine {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

/// What a collider component describes, in its object's local space (before the object's scale).
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0.0f};               ///< offset from the object's origin (box, sphere, capsule)
    Vector3 size{1.0f};                 ///< box: full edge lengths
    float radius = 0.5f;                ///< sphere, capsule
    float height = 2.0f;                ///< capsule: total height, caps included
    int direction = 1;                  ///< capsule axis: 0 x, 1 y, 2 z
    std::span<const Vector3> vertices;  ///< mesh: local positions
    std::span<const int> indices;       ///< mesh: three vertex indices per triangle
};

/// A collider shape placed in the world with its object's position, rotation and scale applied.
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 position{0.0f};  ///< the shape's centre (a mesh: its object's origin)
    Quaternion rotation{1, 0, 0, 0};
    Vector3 halfExtents{0.5f};          ///< box
    float radius = 0.5f;                ///< sphere, capsule
    float halfSegment = 0.5f;           ///< capsule: half the distance between the two cap centres
    int axis = 1;                       ///< capsule
    std::span<const Vector3> vertices;  ///< mesh, local to `position`/`rotation`, before `meshScale`
    std::span<const int> indices;
    Vector3 meshScale{1.0f};

    /// Sizes follow the absolute scale: a sphere takes the largest axis, a capsule's radius the
    /// largest of the two axes across it.
    static WorldShape Resolve(const ColliderShape& shape, const Vector3& position, const Quaternion& rotation,
                              const Vector3& scale);

    /// Capsule axis in world space.
    Vector3 AxisDirection() const;
    /// Whether a point lies inside or on the volume. A mesh is a surface and contains nothing.
    bool Contains(const Vector3& point) const;
    Bounds bounds() const;
    /// Where a ray from `origin` along the unit `direction` enters the volume within `maxDistance`:
    /// its distance and the outward normal there. A ray starting inside meets nothing; meshes are not
    /// handled here (false).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
    /// The surface as world-space triangles; cross(b - a, c - a) of each points out of the volume.
    void AppendTriangles(std::vector<Vector3>& outVertices, std::vector<int>& outIndices) const;
    void AppendWireframe(DebugLines& out, const Color& color) const;
};

}  // namespace Engine
