#pragma once
// Engine-internal: closed-form sweeps of a sphere, for the physics world's continuous movers and casts.
#include "engine/physics/ColliderShape.h"

namespace Engine::SphereSweep {

/// Where a swept sphere first touches a shape.
struct Contact {
    float fraction = 0;    ///< of the motion, in [0, 1)
    Vector3 point{0.0f};   ///< on the shape's surface
    Vector3 normal{0.0f};  ///< unit, out of the shape toward the sphere's centre
};

/// A sphere closer than this to a shape at the start of its motion counts as touching it (the
/// tolerance at which an iterative cast stops advancing).
inline constexpr float TouchGap = 1e-3f;

/// The first touch of a sphere of `radius` whose centre moves from `from` by `motion` with a box,
/// sphere or capsule (meshes: false). The shape is met as the physics world holds it: a box is
/// `shape.halfExtents` shrunk by `rounding` and grown back by a ball of `rounding` (rounded edges and
/// corners, the outer size kept). A sphere that starts touching or overlapping the shape meets it at
/// fraction 0 when its motion runs into the shape, and not at all when it moves away or along it.
bool Against(const WorldShape& shape, float rounding, const Vector3& from, const Vector3& motion,
             float radius, Contact& out);

/// The same against one triangle (either face).
bool AgainstTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& from,
                     const Vector3& motion, float radius, Contact& out);

/// The closest points of segments p1..q1 and p2..q2 (either may be a single point).
void SegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                    Vector3& c2);

/// The closest points of the segment p..q (a capsule's axis, or one point for a sphere) and triangle
/// abc; returns their distance (0 where the segment pierces the triangle).
float SegmentTriangle(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b,
                      const Vector3& c, Vector3& onSegment, Vector3& onTriangle);

}  // namespace Engine::SphereSweep
