/*
 * Draws debug shapes as world-space lines and triangles, using one shared state of colour, matrix
 * and capture. A shape method builds points in local space, sends them through Place, which
 * applies the current matrix, and hands them to WorldLine or WorldTriangles; these record them for
 * a live capture and pass them to ImmediateDraw. Colour and matrix must be set before the shape
 * they are meant for, and stay until set again. The draw methods do not look at the enabled flag,
 * so a caller must ask Enabled() itself.
 */
#include "engine/render/Gizmos.h"

#include <cmath>

#include "engine/render/ImmediateDraw.h"

namespace Engine {

namespace {

struct GizmoState {
    bool enabled = false;
    Color color = Color::White();
    Matrix4 matrix{1.0f};
    Gizmos::Capture* capture = nullptr;
};

// Made on first use, so it does not depend on the order in which static objects are initialised.
GizmoState& State() {
    static GizmoState state;
    return state;
}

// The 1 in w lets the matrix's translation act. The resulting w is dropped, so the matrix must be
// affine, without perspective.
Vector3 Place(const Vector3& local) {
    return Vector3(State().matrix * Vector4(local, 1.0f));
}

void WorldLine(const Vector3& a, const Vector3& b) {
    GizmoState& s = State();
    if (s.capture) s.capture->lines.push_back({a, b, s.color});
    ImmediateDraw::Line(a, b, s.color);
}

/// Triangles in world space, drawn see-through as one batch.
void WorldTriangles(const std::vector<Vector3>& corners) {
    // Expects corners already placed, three to a triangle; one or two left over at the end are
    // ignored.
    GizmoState& s = State();
    if (corners.size() < 3) return;
    // Recorded before a batch is asked for, so a capture gets its triangles even when there is no
    // batch to draw into.
    if (s.capture)
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
            s.capture->triangles.push_back({corners[i], corners[i + 1], corners[i + 2], s.color});
    DrawBatch* batch = ImmediateDraw::Batch();
    if (!batch) return;
    batch->space = DrawBatch::Space::World;
    batch->blend = BlendMode::Transparent;
    const uint32_t packed = PackColor(s.color);
    Vector3 sum(0.0f);
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        // A quad whose last corner repeats the third draws the one triangle.
        for (size_t k : {i, i + 1, i + 2, i + 2}) batch->vertices.push_back({corners[k], {0, 0}, packed, 0});
        sum += corners[i] + corners[i + 1] + corners[i + 2];
    }
    // The mean of the corners used: with 7 corners the sum holds 6 and is divided by 6. The whole
    // shape sorts by this one point.
    batch->anchor = sum / float(corners.size() - corners.size() % 3);
}

// The bits of the index choose the sides: 1 is +x, 2 is +y, 4 is +z. Corner 5 (4 + 1) lies at +x,
// -y, +z. The tables in DrawWireCube and DrawCube rely on this numbering.
void BoxCorners(const Vector3& center, const Vector3& size, Vector3 (&out)[8]) {
    const Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i)
        out[i] = Place(center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
}

constexpr int CircleSegments = 24;

// Stack 0 is the bottom pole and stack == stacks the top one. Slice == slices comes round to slice
// 0 again, which closes the sphere.
Vector3 SpherePoint(const Vector3& center, float radius, int stack, int stacks, int slice, int slices) {
    const float lat = -Math::Pi * 0.5f + Math::Pi * float(stack) / float(stacks);
    const float lon = 2.0f * Math::Pi * float(slice) / float(slices);
    return Place(center + radius * Vector3(std::cos(lat) * std::cos(lon), std::sin(lat),
                                           std::cos(lat) * std::sin(lon)));
}

}  // namespace

bool Gizmos::Enabled() {
    return State().enabled;
}
void Gizmos::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
const Color& Gizmos::color() {
    return State().color;
}
void Gizmos::SetColor(const Color& color) {
    State().color = color;
}
const Matrix4& Gizmos::matrix() {
    return State().matrix;
}
void Gizmos::SetMatrix(const Matrix4& matrix) {
    State().matrix = matrix;
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
    WorldLine(Place(from), Place(to));
}

void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size) {
    Vector3 c[8];
    BoxCorners(center, size, c);
    // Each pair differs in one bit of the corner index, which makes it an edge along one axis:
    // four for x, then y, then z.
    static constexpr int Edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : Edges) WorldLine(c[e[0]], c[e[1]]);
}

void Gizmos::DrawCube(const Vector3& center, const Vector3& size) {
    Vector3 c[8];
    BoxCorners(center, size, c);
    // Each row goes round the face's outline, so neighbours share an edge. The loop below splits
    // it along the diagonal from the first corner: 0, 1, 3, 2 gives the triangles 0-1-3 and 0-3-2.
    // Another order would make them overlap and leave a gap.
    static constexpr int Faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    std::vector<Vector3> corners;
    for (const auto& f : Faces)
        for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) corners.push_back(c[k]);
    WorldTriangles(corners);
}

void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < CircleSegments; ++i) {
            // One circle about each axis: axis 0 fills y and z, axis 1 z and x, axis 2 x and y.
            // The last segment ends at k = 24, a full turn, and so meets the first.
            auto at = [&](int k) {
                const float a = 2.0f * Math::Pi * float(k) / float(CircleSegments);
                Vector3 p(0.0f);
                p[(axis + 1) % 3] = std::cos(a) * radius;
                p[(axis + 2) % 3] = std::sin(a) * radius;
                return Place(center + p);
            };
            WorldLine(at(i), at(i + 1));
        }
}

void Gizmos::DrawSphere(const Vector3& center, float radius) {
    constexpr int Stacks = 8, Slices = 12;
    std::vector<Vector3> corners;
    for (int st = 0; st < Stacks; ++st)
        for (int sl = 0; sl < Slices; ++sl) {
            // The four corners of one patch, split into two triangles. At the bottom pole a and b
            // coincide, at the top c and d, so one of the two has no area there.
            const Vector3 a = SpherePoint(center, radius, st, Stacks, sl, Slices);
            const Vector3 b = SpherePoint(center, radius, st, Stacks, sl + 1, Slices);
            const Vector3 c = SpherePoint(center, radius, st + 1, Stacks, sl + 1, Slices);
            const Vector3 d = SpherePoint(center, radius, st + 1, Stacks, sl, Slices);
            for (const Vector3& p : {a, b, c, a, c, d}) corners.push_back(p);
        }
    WorldTriangles(corners);
}

void Gizmos::DrawWireMesh(std::span<const Vector3> vertices, std::span<const int> triangles) {
    const auto n = int(vertices.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // A triangle with an index out of range is skipped whole, and the rest are still drawn.
        // The test for negatives must come before the casts to size_t below.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const Vector3 pa = Place(vertices[size_t(a)]), pb = Place(vertices[size_t(b)]),
                      pc = Place(vertices[size_t(c)]);
        // Triangles are outlined one by one, so an edge shared by two is drawn and captured twice.
        WorldLine(pa, pb);
        WorldLine(pb, pc);
        WorldLine(pc, pa);
    }
}

void Gizmos::DrawMesh(std::span<const Vector3> vertices, std::span<const int> triangles) {
    const auto n = int(vertices.size());
    std::vector<Vector3> corners;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        for (int k : {a, b, c}) corners.push_back(Place(vertices[size_t(k)]));
    }
    WorldTriangles(corners);
}

void Gizmos::DrawMesh(const Mesh& mesh, const Vector3& position) {
    std::vector<Vector3> corners;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // These indices are unsigned, so the upper bound is the only check needed.
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
        // The position is added before the matrix acts, so it is in local space: a matrix that
        // doubles sizes doubles this offset too.
        for (uint32_t k : {a, b, c}) corners.push_back(Place(position + mesh.vertices[k]));
    }
    WorldTriangles(corners);
}

Gizmos::Capture::Capture() {
    // A new capture takes over the recording. The one before is not remembered, so it gets nothing
    // more, even after this one ends.
    State().capture = this;
}
Gizmos::Capture::~Capture() {
    // Clears the pointer only if it is still this capture's, so an older one ending late does not
    // stop a newer one.
    if (State().capture == this) State().capture = nullptr;
}

}  // namespace Engine
