#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Engine {

/// Drawing aids of the debug view (collider outlines and the like): lines and see-through solids in
/// the current colour, placed by the current matrix. They draw only while the debug view is on (a key
/// in a window, an option in screenshot runs), for the frame in which they are submitted; without GL
/// they are dropped, except into a Capture.
class Gizmos {
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);

    static const Color& color();
    static void SetColor(const Color& color);
    /// Local-to-world placement of what is drawn next.
    static const Matrix4& matrix();
    static void SetMatrix(const Matrix4& matrix);

    static void DrawLine(const Vector3& from, const Vector3& to);
    static void DrawWireCube(const Vector3& center, const Vector3& size);
    static void DrawCube(const Vector3& center, const Vector3& size);
    static void DrawWireSphere(const Vector3& center, float radius);
    static void DrawSphere(const Vector3& center, float radius);
    /// Triangles: three indices each; out-of-range ones are skipped.
    static void DrawWireMesh(std::span<const Vector3> vertices, std::span<const int> triangles);
    static void DrawMesh(std::span<const Vector3> vertices, std::span<const int> triangles);
    /// A mesh placed at `position` (after the matrix).
    static void DrawMesh(const Mesh& mesh, const Vector3& position);

    struct Line {
        Vector3 from, to;
        Color color;
    };
    struct Triangle {
        Vector3 a, b, c;
        Color color;
    };
    /// Keeps, in world space, everything drawn while it lives (tests read it). One at a time.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        std::vector<Line> lines;
        std::vector<Triangle> triangles;
    };
};

}  // namespace Engine
