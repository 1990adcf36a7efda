// A sphere swept against a shape is its centre's ray against the shape grown by the sphere's radius:
// a point grows into a sphere, a segment into a capsule, a box into a box with rounded edges (face
// slabs, edge cylinders, corner spheres), a triangle into a slab with rounded rims. The first entry is
// the touch; the normal and the point come from the shape's closest point to the centre at that moment.
#include "engine/physics/internal/SphereSweep.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace Engine::SphereSweep {

namespace {

// The motion must run into the shape by more than this for a touch at the start to count (an
// iterative cast gives up on motions that do not approach).
constexpr float Approach = FLT_EPSILON;

// Entry of the ray o + t d (t in [0, best)) into the sphere (c, r), from outside it.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& best) {
    Vector3 m = o - c;
    float a = glm::dot(d, d), b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
    if (cc < 0 || b >= 0 || a <= 0) return false;
    float disc = b * b - a * cc;
    if (disc < 0) return false;
    float t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t >= best) return false;
    best = t;
    return true;
}

// Entry of the ray into the side of the cylinder of radius r around the segment p..q, within the
// segment's length (the ends belong to the spheres at p and q).
bool RayCylinder(const Vector3& o, const Vector3& d, const Vector3& p, const Vector3& q, float r,
                 float& best) {
    Vector3 axis = q - p;
    float length = Math::Magnitude(axis);
    if (length <= 0) return false;
    Vector3 u = axis / length;
    Vector3 m = o - p;
    float md = glm::dot(m, u), dd = glm::dot(d, u);
    Vector3 mp = m - u * md, dp = d - u * dd;
    float qa = glm::dot(dp, dp), qb = glm::dot(mp, dp), qc = glm::dot(mp, mp) - r * r;
    if (qa < 1e-12f || qc < 0 || qb >= 0) return false;
    float disc = qb * qb - qa * qc;
    if (disc < 0) return false;
    float t = (-qb - std::sqrt(disc)) / qa;
    if (t < 0 || t >= best) return false;
    float along = md + dd * t;
    if (along < 0 || along > length) return false;
    best = t;
    return true;
}

// Entry of the ray into the capsule of radius r around p..q.
void RayCapsule(const Vector3& o, const Vector3& d, const Vector3& p, const Vector3& q, float r,
                float& best) {
    RayCylinder(o, d, p, q, r, best);
    RaySphere(o, d, p, r, best);
    RaySphere(o, d, q, r, best);
}

Vector3 ClosestOnSegment(const Vector3& x, const Vector3& p, const Vector3& q) {
    Vector3 pq = q - p;
    float l2 = glm::dot(pq, pq);
    float t = l2 > 0 ? std::clamp(glm::dot(x - p, pq) / l2, 0.0f, 1.0f) : 0.0f;
    return p + pq * t;
}

// The closest point of triangle abc to x (regions of the vertices, the edges and the face).
Vector3 ClosestOnTriangle(const Vector3& x, const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 ab = b - a, ac = c - a, ax = x - a;
    float d1 = glm::dot(ab, ax), d2 = glm::dot(ac, ax);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bx = x - b;
    float d3 = glm::dot(ab, bx), d4 = glm::dot(ac, bx);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cx = x - c;
    float d5 = glm::dot(ab, cx), d6 = glm::dot(ac, cx);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// The moving sphere seen from the shape: where its centre is closest to the shape's core (the shape
// without its rounding), how far apart they are (below zero: the centre is inside the core) and the
// direction out of the core toward the centre.
struct Closest {
    Vector3 point{0.0f};
    float distance = 0;
    Vector3 normal{0.0f};
};

// Closest of a point to a core point (a sphere's centre, a segment's or a triangle's closest point).
Closest Away(const Vector3& x, const Vector3& core, const Vector3& motion) {
    Closest c;
    c.point = core;
    Vector3 v = x - core;
    c.distance = Math::Magnitude(v);
    // A centre on the core has no way out: it counts as running into it.
    c.normal = c.distance > 1e-7f ? v / c.distance : -Math::Normalized(motion);
    return c;
}

// Closest of a point (local to the box) to a box core of half size h.
Closest AwayFromBox(const Vector3& x, const Vector3& h, const Vector3& motion) {
    Vector3 q = glm::clamp(x, -h, h);
    if (q != x) return Away(x, q, motion);
    // Inside: out through the nearest face.
    int axis = 0;
    float depth = h.x - std::fabs(x.x);
    for (int i = 1; i < 3; ++i)
        if (h[i] - std::fabs(x[i]) < depth) depth = h[i] - std::fabs(x[i]), axis = i;
    Closest c;
    c.point = x;
    float side = x[axis] < 0 ? -1.0f : 1.0f;
    c.point[axis] = side * h[axis];
    c.distance = -depth;
    c.normal[axis] = side;
    return c;
}

// A touch at the start: true with `out` at fraction 0 when the motion runs into the shape; `met`
// false when it does not (the sphere leaves or slides along, so it meets nothing).
bool TouchesAtStart(const Closest& c, float rounding, float radius, const Vector3& motion, bool& met,
                    Contact& out) {
    if (c.distance - rounding - radius > TouchGap) return false;
    met = glm::dot(motion, c.normal) < -Approach;
    if (met) out = {0.0f, c.point + c.normal * rounding, c.normal};
    return true;
}

// The contact at fraction t, from the core's closest point to the centre then.
Contact At(float t, const Vector3& from, const Vector3& motion, float radius, const Closest& c) {
    Vector3 centre = from + motion * t;
    return {t, centre - c.normal * radius, c.normal};
}

bool AgainstBox(const Vector3& half, float rounding, const Vector3& o, const Vector3& d, float radius,
                Contact& out) {
    const Vector3 h = glm::max(half - Vector3(rounding), Vector3(0.0f));
    bool met = false;
    if (TouchesAtStart(AwayFromBox(o, h, d), rounding, radius, d, met, out)) return met;
    const float r = rounding + radius;
    // Most candidates miss the grown box's bounds.
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        float e = h[i] + r;
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > e) return false;
            continue;
        }
        float t1 = (-e - o[i]) / d[i], t2 = (e - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    float best = 1;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        // The two faces across axis i.
        for (float side : {-1.0f, 1.0f}) {
            if (side * d[i] >= 0) continue;
            float plane = side * (h[i] + r);
            if (side * o[i] < side * plane) continue;
            float t = (plane - o[i]) / d[i];
            if (t < 0 || t >= best) continue;
            Vector3 p = o + d * t;
            if (std::fabs(p[j]) <= h[j] && std::fabs(p[k]) <= h[k]) best = t;
        }
        // The four edges along axis i.
        for (float sj : {-1.0f, 1.0f})
            for (float sk : {-1.0f, 1.0f}) {
                Vector3 p(0.0f);
                p[j] = sj * h[j];
                p[k] = sk * h[k];
                Vector3 q = p;
                p[i] = -h[i];
                q[i] = h[i];
                RayCylinder(o, d, p, q, r, best);
            }
    }
    for (int corner = 0; corner < 8; ++corner)
        RaySphere(o, d, {(corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y, (corner & 4) ? h.z : -h.z}, r,
                  best);
    if (best >= 1) return false;
    out = At(best, o, d, radius, AwayFromBox(o + d * best, h, d));
    return true;
}

}  // namespace

// The closest points of segments p1..q1 and p2..q2 (either may be a point).
void SegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                    Vector3& c2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) {
        s = t = 0;
    } else if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

float SegmentTriangle(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b,
                      const Vector3& c, Vector3& onSegment, Vector3& onTriangle) {
    const Vector3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) > 1e-20f) {
        // Where the segment crosses the triangle's plane inside the triangle, the two meet.
        const float dp = glm::dot(p - a, n), dq = glm::dot(q - a, n);
        if ((dp <= 0 && dq >= 0) || (dp >= 0 && dq <= 0)) {
            const float t = dp == dq ? 0.0f : dp / (dp - dq);
            const Vector3 x = p + (q - p) * t;
            if (glm::dot(glm::cross(b - a, x - a), n) >= 0 && glm::dot(glm::cross(c - b, x - b), n) >= 0 &&
                glm::dot(glm::cross(a - c, x - c), n) >= 0) {
                onSegment = onTriangle = x;
                return 0;
            }
        }
    }
    // Otherwise the closest pair is an end of the segment against the face, or the segment against an edge.
    float best = 1e30f;
    auto consider = [&](const Vector3& s, const Vector3& t) {
        const float d = Math::SqrMagnitude(s - t);
        if (d < best) best = d, onSegment = s, onTriangle = t;
    };
    consider(p, ClosestOnTriangle(p, a, b, c));
    consider(q, ClosestOnTriangle(q, a, b, c));
    for (const auto& [e0, e1] : {std::pair(a, b), std::pair(b, c), std::pair(c, a)}) {
        Vector3 s, t;
        SegmentSegment(p, q, e0, e1, s, t);
        consider(s, t);
    }
    return std::sqrt(best);
}

bool Against(const WorldShape& shape, float rounding, const Vector3& from, const Vector3& motion,
             float radius, Contact& out) {
    switch (shape.kind) {
        case ShapeKind::Box: {
            const Quaternion inverse = glm::inverse(shape.rotation);
            Contact local;
            if (!AgainstBox(shape.halfExtents, rounding, inverse * (from - shape.position), inverse * motion,
                            radius, local))
                return false;
            out = {local.fraction, shape.position + shape.rotation * local.point,
                   shape.rotation * local.normal};
            return true;
        }
        case ShapeKind::Sphere: {
            bool met = false;
            if (TouchesAtStart(Away(from, shape.position, motion), shape.radius, radius, motion, met, out))
                return met;
            float best = 1;
            if (!RaySphere(from, motion, shape.position, shape.radius + radius, best)) return false;
            out = At(best, from, motion, radius, Away(from + motion * best, shape.position, motion));
            return true;
        }
        case ShapeKind::Capsule: {
            const Vector3 axis = shape.AxisDirection() * shape.halfSegment;
            const Vector3 p = shape.position - axis, q = shape.position + axis;
            bool met = false;
            if (TouchesAtStart(Away(from, ClosestOnSegment(from, p, q), motion), shape.radius, radius, motion,
                               met, out))
                return met;
            float best = 1;
            RayCapsule(from, motion, p, q, shape.radius + radius, best);
            if (best >= 1) return false;
            const Vector3 centre = from + motion * best;
            out = At(best, from, motion, radius, Away(centre, ClosestOnSegment(centre, p, q), motion));
            return true;
        }
        case ShapeKind::Mesh:
            return false;
    }
    return false;
}

bool AgainstTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& from,
                     const Vector3& motion, float radius, Contact& out) {
    bool met = false;
    if (TouchesAtStart(Away(from, ClosestOnTriangle(from, a, b, c), motion), 0.0f, radius, motion, met, out))
        return met;
    float best = 1;
    const Vector3 n = glm::cross(b - a, c - a);
    const float area2 = glm::dot(n, n);
    if (area2 > 1e-20f) {
        // The face, from either side: the plane pushed out by the radius toward the start.
        const Vector3 unit = n / std::sqrt(area2);
        const float start = glm::dot(from - a, unit), rate = glm::dot(motion, unit);
        const float side = start < 0 ? -1.0f : 1.0f;
        if (side * rate < 0 && side * start > radius) {
            const float t = (side * radius - start) / rate;
            const Vector3 onPlane = from + motion * t - unit * (side * radius);
            // Inside the triangle: on the inner side of all three edges.
            const bool inside = glm::dot(glm::cross(b - a, onPlane - a), n) >= 0 &&
                                glm::dot(glm::cross(c - b, onPlane - b), n) >= 0 &&
                                glm::dot(glm::cross(a - c, onPlane - c), n) >= 0;
            if (inside && t >= 0 && t < best) best = t;
        }
    }
    RayCapsule(from, motion, a, b, radius, best);
    RayCapsule(from, motion, b, c, radius, best);
    RayCapsule(from, motion, c, a, radius, best);
    if (best >= 1) return false;
    const Vector3 centre = from + motion * best;
    out = At(best, from, motion, radius, Away(centre, ClosestOnTriangle(centre, a, b, c), motion));
    return true;
}

}  // namespace Engine::SphereSweep
