/*
 * Turns a collider's local description into a world-space shape and answers geometry questions
 * about it. Resolve comes first and works position, rotation and scale into the result; the point
 * test, ray test, bounds, triangle and wireframe methods then read that result and switch on its
 * kind. Box tests work in the box's own frame, while a capsule is handled as a segment with a
 * radius around it. Meshes stay as borrowed spans that are scaled on use, contain nothing and give
 * no ray hit here.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr int CircleSegments = 24;
// Must stay even: AppendTriangles takes ring SphereRings / 2 as the equator, where a capsule is
// split into its two caps.
constexpr int SphereRings = 8;
constexpr int SphereSlices = 12;

Vector3 Axis(int axis) {
    return axis == 0 ? Math::Right() : axis == 2 ? Math::Forward() : Math::Up();
}

// Two unit vectors across a shape axis, in local space.
void Across(int axis, Vector3& u, Vector3& v) {
    u = Axis((axis + 1) % 3);
    v = Axis((axis + 2) % 3);
}

// Corner i has bit 0 set for +x, bit 1 for +y, bit 2 for +z.
std::array<Vector3, 8> BoxCorners(const WorldShape& box) {
    std::array<Vector3, 8> c;
    const Vector3& h = box.halfExtents;
    // For example i = 5 is binary 101, which gives +x, -y, +z. The face table and the wireframe
    // edges both rely on this numbering.
    for (int i = 0; i < 8; ++i)
        c[size_t(i)] = box.position + box.rotation * Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y,
                                                             (i & 4) ? h.z : -h.z);
    return c;
}

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// Adds a triangle whose normal points away from `inside`.
void AddOutward(std::vector<Vector3>& vertices, std::vector<int>& indices, const Vector3& a, const Vector3& b,
                const Vector3& c, const Vector3& inside) {
    Vector3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-14f) return;  // degenerate (a cap's pole)
    int base = int(vertices.size());
    // A negative dot product means the normal faces the inner point from the triangle's centroid;
    // swapping b and c then reverses the winding. Vertices are not shared, so each triangle adds
    // three.
    bool flip = glm::dot(n, (a + b + c) / 3.0f - inside) < 0;
    vertices.push_back(a);
    vertices.push_back(flip ? c : b);
    vertices.push_back(flip ? b : c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Circle(DebugLines& out, const Vector3& centre, const Vector3& u, const Vector3& v, float r,
            const Color& c, float fromAngle = 0, float toAngle = 2 * Math::Pi,
            int segments = CircleSegments) {
    // The angle runs from u toward v, so 0 lies on u and a quarter turn on v. With the defaults
    // each of the 24 segments spans 15 degrees and the last one closes the circle.
    Vector3 prev = centre + r * (std::cos(fromAngle) * u + std::sin(fromAngle) * v);
    for (int i = 1; i <= segments; ++i) {
        float a = fromAngle + (toAngle - fromAngle) * float(i) / float(segments);
        Vector3 p = centre + r * (std::cos(a) * u + std::sin(a) * v);
        out.push_back({prev, p, c});
        prev = p;
    }
}

// A point of a sphere-like surface: ring i of [0, rings] from the +axis pole, slice j.
Vector3 SpherePoint(const Vector3& centre, const Vector3& ax, const Vector3& u, const Vector3& v, float r,
                    int ring, int rings, int slice) {
    // With 8 rings, ring 0 is the +axis pole, ring 4 the equator and ring 8 the opposite pole.
    // Slice 12 comes round to slice 0, so callers may pass slice + 1 without wrapping it.
    float theta = Math::Pi * float(ring) / float(rings);
    float phi = 2 * Math::Pi * float(slice) / float(SphereSlices);
    return centre + r * (std::cos(theta) * ax + std::sin(theta) * (std::cos(phi) * u + std::sin(phi) * v));
}

}  // namespace

WorldShape WorldShape::Resolve(const ColliderShape& shape, const Vector3& position,
                               const Quaternion& rotation, const Vector3& scale) {
    WorldShape w;
    w.kind = shape.kind;
    w.rotation = rotation;
    Vector3 s = glm::abs(scale);
    // The centre takes the signed scale, so a mirrored object mirrors its offset, while sizes use
    // the absolute one. With scale.x = -2, center.x = 1 and size.x = 1, a box sits at local x = -2
    // with half extent 1. A mesh ignores center.
    w.position = shape.kind == ShapeKind::Mesh ? position : position + rotation * (shape.center * scale);
    switch (shape.kind) {
        case ShapeKind::Box:
            w.halfExtents = glm::abs(shape.size) * s * 0.5f;
            break;
        case ShapeKind::Sphere:
            w.radius = std::fabs(shape.radius) * std::max({s.x, s.y, s.z});
            break;
        case ShapeKind::Capsule: {
            // Clamped because the value also indexes the scale vector below.
            int a = std::clamp(shape.direction, 0, 2);
            w.axis = a;
            float across = a == 0 ? MaxAbs(s.y, s.z) : a == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y);
            w.radius = std::fabs(shape.radius) * across;
            float h = std::fabs(shape.height) * s[a];
            // Height includes the caps, so the radius comes off each half: height 2 and radius 0.5
            // at unit scale leave 0.5. With scale 3 across and 1 along, the radius 1.5 exceeds the
            // half height 1, and the capsule becomes a sphere.
            w.halfSegment = std::max(0.0f, h * 0.5f - w.radius);
            break;
        }
        case ShapeKind::Mesh:
            // Only the spans are copied, so the arrays behind the collider's shape must outlive
            // this WorldShape and stay unmoved.
            w.vertices = shape.vertices;
            w.indices = shape.indices;
            w.meshScale = scale;
            break;
    }
    return w;
}

Vector3 WorldShape::AxisDirection() const {
    return rotation * Axis(axis);
}

bool WorldShape::Contains(const Vector3& p) const {
    switch (kind) {
        case ShapeKind::Box: {
            // Undoing the rotation turns the test into three independent comparisons against the
            // half extents.
            Vector3 l = glm::inverse(rotation) * (p - position);
            return std::fabs(l.x) <= halfExtents.x && std::fabs(l.y) <= halfExtents.y &&
                   std::fabs(l.z) <= halfExtents.z;
        }
        case ShapeKind::Sphere:
            return Math::SqrMagnitude(p - position) <= radius * radius;
        case ShapeKind::Capsule: {
            Vector3 ax = AxisDirection();
            // The projection onto the axis, clamped to the segment, gives the nearest core point;
            // the rest is a sphere test around it. A halfSegment of 0 reduces this to a plain
            // sphere.
            float t = std::clamp(glm::dot(p - position, ax), -halfSegment, halfSegment);
            return Math::SqrMagnitude(p - (position + ax * t)) <= radius * radius;
        }
        case ShapeKind::Mesh:
            return false;
    }
    return false;
}

namespace {

// Entry distance of a ray into a sphere; false when it starts inside or misses.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    Vector3 m = o - c;
    // With d of unit length the hit solves t * t + 2 * b * t + cc = 0. Starting 5 before the
    // centre of a sphere of radius 1 gives b = -5, cc = 24, disc = 1 and t = 4.
    float b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
    // A cc of zero or less means the start is on or inside the sphere; a positive b means the ray
    // is heading away from the centre.
    if (cc <= 0 || b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

bool WorldShape::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                         Vector3& normal) const {
    // Contains includes the surface, so a ray that starts exactly on a box, sphere or capsule also
    // reports nothing.
    if (Contains(origin)) return false;
    switch (kind) {
        case ShapeKind::Box: {
            Quaternion inv = glm::inverse(rotation);
            Vector3 o = inv * (origin - position), d = inv * direction;
            // The ray is cut against the three pairs of faces in turn, and the box is hit where
            // all three intervals overlap. With half extents 1, start (-3, 0.5, 0) and direction
            // +x, the x pair gives 2 to 4, the others do not limit it, and the hit is at 2 on the
            // -x face.
            float tNear = -1e30f, tFar = 1e30f;
            int axis = -1;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to a pair of faces would divide by zero. It either misses for
                // good or is not limited by this axis.
                if (std::fabs(d[i]) < 1e-12f) {
                    if (std::fabs(o[i]) > halfExtents[i]) return false;
                    continue;
                }
                float t1 = (-halfExtents[i] - o[i]) / d[i], t2 = (halfExtents[i] - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                // The last pair entered decides the face that is hit, so its axis is kept for the
                // normal.
                if (t1 > tNear) tNear = t1, axis = i;
                tFar = std::min(tFar, t2);
                if (tNear > tFar) return false;
            }
            // The axis is still -1 when no component of the direction was usable, and a negative
            // tNear puts the entry behind the start.
            if (axis < 0 || tNear < 0 || tNear > maxDistance) return false;
            Vector3 n(0.0f);
            n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
            distance = tNear;
            normal = rotation * n;
            return true;
        }
        case ShapeKind::Sphere: {
            float t;
            if (!RaySphere(origin, direction, position, radius, t) || t > maxDistance) return false;
            distance = t;
            normal = Math::Normalized(origin + direction * t - position);
            return true;
        }
        case ShapeKind::Capsule: {
            Vector3 ax = AxisDirection(), a = position - ax * halfSegment;
            float best = 1e30f;
            Vector3 bestNormal(0.0f);
            // The side: a cylinder around the segment, between the two cap centres.
            Vector3 m = origin - a;
            float md = glm::dot(m, ax), dd = glm::dot(direction, ax);
            // Removing the parts along the axis leaves a ray against a circle, seen end-on. These
            // vectors are not unit length, hence the division by qa below.
            Vector3 mp = m - ax * md, dp = direction - ax * dd;
            float qa = glm::dot(dp, dp), qb = glm::dot(mp, dp), qc = glm::dot(mp, mp) - radius * radius;
            // A ray parallel to the axis, or one that starts within the endless cylinder but
            // outside the capsule, can only enter through a cap.
            if (qa > 1e-12f && qc > 0) {
                float disc = qb * qb - qa * qc;
                if (disc >= 0) {
                    float t = (-qb - std::sqrt(disc)) / qa;
                    // Measured from cap centre a along the axis; outside 0 to 2 * halfSegment the
                    // hit is on the endless cylinder but beyond the capsule's side.
                    float along = md + dd * t;
                    if (t >= 0 && along >= 0 && along <= 2 * halfSegment) {
                        best = t;
                        bestNormal = Math::Normalized(mp + dp * t);
                    }
                }
            }
            // Whole spheres are tested. A hit on the half buried in the capsule is harmless,
            // because the ray has then already crossed the side or the other cap at a smaller t.
            for (const Vector3& c : {a, position + ax * halfSegment}) {
                float t;
                if (RaySphere(origin, direction, c, radius, t) && t < best) {
                    best = t;
                    bestNormal = Math::Normalized(origin + direction * t - c);
                }
            }
            if (best > maxDistance) return false;
            distance = best;
            normal = bestNormal;
            return true;
        }
        case ShapeKind::Mesh:
            return false;
    }
    return false;
}

Bounds WorldShape::bounds() const {
    Bounds b;
    switch (kind) {
        case ShapeKind::Box: {
            Matrix4 m = glm::mat4_cast(rotation);
            Vector3 e(0.0f);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) e[i] += std::fabs(m[j][i]) * halfExtents[j];
            b.center = position;
            b.extents = e;
            return b;
        }
        case ShapeKind::Sphere:
            b.center = position;
            b.extents = Vector3(radius);
            return b;
        case ShapeKind::Capsule:
            b.center = position;
            // The reach of the segment on each world axis, widened by the radius of the sphere
            // that follows it.
            b.extents = glm::abs(AxisDirection()) * halfSegment + Vector3(radius);
            return b;
        case ShapeKind::Mesh: {
            // Without this exit the seeds below would survive and give a negative extent.
            if (vertices.empty()) {
                b.center = position;
                return b;
            }
            Vector3 lo(1e30f), hi(-1e30f);
            // Counts each vertex, including those no triangle refers to.
            for (const Vector3& v : vertices) {
                Vector3 w = position + rotation * (v * meshScale);
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            b.center = (lo + hi) * 0.5f;
            b.extents = (hi - lo) * 0.5f;
            return b;
        }
    }
    return b;
}

void WorldShape::AppendTriangles(std::vector<Vector3>& outVertices, std::vector<int>& outIndices) const {
    switch (kind) {
        case ShapeKind::Box: {
            std::array<Vector3, 8> c = BoxCorners(*this);
            // Each face as two triangles over corner indices.
            static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                            {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
            // The four corners must run around the face, because both triangles share the diagonal
            // from the first to the third. Their turning direction is free, since AddOutward sets
            // the winding.
            for (auto& f : faces) {
                AddOutward(outVertices, outIndices, c[f[0]], c[f[1]], c[f[2]], position);
                AddOutward(outVertices, outIndices, c[f[0]], c[f[2]], c[f[3]], position);
            }
            return;
        }
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            // A sphere has no axis of its own, so its poles are put on local y.
            int ax = kind == ShapeKind::Sphere ? 1 : axis;
            Vector3 a = rotation * Axis(ax), u, v;
            Across(ax, u, v);
            u = rotation * u;
            v = rotation * v;
            float half = kind == ShapeKind::Sphere ? 0.0f : halfSegment;
            // Rings from the +axis pole to the -axis pole; a capsule repeats the equator on both cap
            // centres, and the band between the two copies is its cylinder.
            struct Ring {
                Vector3 centre;
                int index;
            };
            std::vector<Ring> rings;
            for (int i = 0; i <= SphereRings / 2; ++i) rings.push_back({position + a * half, i});
            // A sphere gets 9 rings and a capsule with a straight part 10. When half is 0 the
            // second equator is left out, as it would only form a band of zero height.
            if (half > 0) rings.push_back({position - a * half, SphereRings / 2});
            for (int i = SphereRings / 2 + 1; i <= SphereRings; ++i)
                rings.push_back({position - a * half, i});
            for (size_t r = 0; r + 1 < rings.size(); ++r) {
                for (int slice = 0; slice < SphereSlices; ++slice) {
                    const Ring &r0 = rings[r], &r1 = rings[r + 1];
                    Vector3 p00 = SpherePoint(r0.centre, a, u, v, radius, r0.index, SphereRings, slice);
                    Vector3 p01 = SpherePoint(r0.centre, a, u, v, radius, r0.index, SphereRings, slice + 1);
                    Vector3 p10 = SpherePoint(r1.centre, a, u, v, radius, r1.index, SphereRings, slice);
                    Vector3 p11 = SpherePoint(r1.centre, a, u, v, radius, r1.index, SphereRings, slice + 1);
                    Vector3 mid = (p00 + p11) * 0.5f;
                    // The nearest point of the core segment to the middle of the patch, so that
                    // outward is judged from the local cap centre or axis point and not from the
                    // middle of a long capsule.
                    Vector3 inside = position + a * glm::clamp(glm::dot(mid - position, a), -half, half);
                    AddOutward(outVertices, outIndices, p00, p10, p11, inside);
                    AddOutward(outVertices, outIndices, p00, p11, p01, inside);
                }
            }
            return;
        }
        case ShapeKind::Mesh: {
            // The output may already hold other shapes, so mesh indices are shifted by its present
            // size.
            int base = int(outVertices.size());
            for (const Vector3& v : vertices) outVertices.push_back(position + rotation * (v * meshScale));
            int count = int(vertices.size());
            // One or two leftover indices at the end do not form a triangle and are ignored.
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                int i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
                if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
                outIndices.insert(outIndices.end(), {base + i0, base + i1, base + i2});
            }
            return;
        }
    }
}

void WorldShape::AppendWireframe(DebugLines& out, const Color& color) const {
    switch (kind) {
        case ShapeKind::Box: {
            std::array<Vector3, 8> c = BoxCorners(*this);
            for (int i = 0; i < 8; ++i)
                for (int bit = 1; bit < 8; bit <<= 1)
                    if (!(i & bit)) out.push_back({c[i], c[i | bit], color});
            return;
        }
        case ShapeKind::Sphere: {
            for (int ax = 0; ax < 3; ++ax) {
                Vector3 u, v;
                Across(ax, u, v);
                Circle(out, position, rotation * u, rotation * v, radius, color);
            }
            return;
        }
        case ShapeKind::Capsule: {
            Vector3 a = AxisDirection(), u, v;
            Across(axis, u, v);
            u = rotation * u;
            v = rotation * v;
            Vector3 top = position + a * halfSegment, bottom = position - a * halfSegment;
            Circle(out, top, u, v, radius, color);
            Circle(out, bottom, u, v, radius, color);
            for (const Vector3& side : {u, -u, v, -v})
                out.push_back({top + side * radius, bottom + side * radius, color});
            // Half the segments over half a turn keeps the same 15 degree step as the full
            // circles. The lower arcs use -a so that they bulge away from the upper ones.
            const int half = CircleSegments / 2;
            Circle(out, top, u, a, radius, color, 0, Math::Pi, half);
            Circle(out, top, v, a, radius, color, 0, Math::Pi, half);
            Circle(out, bottom, u, -a, radius, color, 0, Math::Pi, half);
            Circle(out, bottom, v, -a, radius, color, 0, Math::Pi, half);
            return;
        }
        case ShapeKind::Mesh: {
            std::vector<Vector3> vs;
            std::vector<int> is;
            // Going through AppendTriangles places the vertices in the world and drops triangles
            // with bad indices. An edge shared by two triangles is drawn twice.
            AppendTriangles(vs, is);
            for (size_t i = 0; i + 2 < is.size(); i += 3) {
                const Vector3 &p0 = vs[size_t(is[i])], &p1 = vs[size_t(is[i + 1])],
                              &p2 = vs[size_t(is[i + 2])];
                out.push_back({p0, p1, color});
                out.push_back({p1, p2, color});
                out.push_back({p2, p0, color});
            }
            return;
        }
    }
}

}  // namespace Engine
