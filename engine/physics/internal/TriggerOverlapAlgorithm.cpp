/*
 * Gives Bullet one contact for an overlapping trigger pair made of a sphere or capsule and a mesh,
 * sphere or capsule. Register fills a table of create functions that pick this algorithm for
 * trigger pairs and the configuration's for the rest. Each step, processCollision reduces the
 * first shape to an axis and radius through AxisOf, then either runs the Overlap callback over
 * nearby triangles or compares two axes directly. Both branches fill the same closest points,
 * direction and distance, from which the shared ending builds the contact. An early return leaves
 * the manifold empty, which stands for no overlap.
 */
#include "engine/physics/internal/TriggerOverlapAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <new>

#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/SphereSweep.h"

namespace Engine {

namespace {

bool IsTrigger(const btCollisionObjectWrapper* w) {
    return (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The deepest overlap of a capsule's axis p..q (radius r, world space) with the triangles near it.
struct Overlap final : btTriangleCallback {
    // Replaced with the mesh body's world transform before the query starts.
    btTransform toWorld = btTransform::getIdentity();
    Vector3 p{0.0f}, q{0.0f};
    float radius = 0;
    bool found = false;
    float distance = 0;  // of the axis to the closest triangle
    Vector3 onAxis{0.0f}, onTriangle{0.0f};

    void processTriangle(btVector3* triangle, int, int) override {
        Vector3 s, t;
        const float d = SphereSweep::SegmentTriangle(p, q, FromBullet(toWorld * triangle[0]),
                                                     FromBullet(toWorld * triangle[1]),
                                                     FromBullet(toWorld * triangle[2]), s, t);
        // Once a triangle is found, another must be strictly closer to replace it, so of two
        // equally close ones the first visited stays.
        if (d >= radius || (found && d >= distance)) return;
        found = true;
        distance = d;
        onAxis = s;
        onTriangle = t;
    }
};

// A sphere's or capsule's axis in world space (a sphere's is a point) and its radius.
struct Axis {
    Vector3 p{0.0f}, q{0.0f};
    float radius = 0;
};

// The shape must be a sphere or a capsule, since whatever is not a capsule is cast to a sphere.
// The registered pairs ensure this for the first shape, and the mesh test in processCollision for
// the other.
Axis AxisOf(const btCollisionObjectWrapper* w) {
    const btCollisionShape* shape = w->getCollisionShape();
    btVector3 half(0, 0, 0);
    Axis axis;
    if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        // Half of the straight part, without the caps: with a half height of 1 along y the ends
        // are (0, -1, 0) and (0, 1, 0) before the pose is applied.
        half[capsule->getUpAxis()] = capsule->getHalfHeight();
        axis.radius = float(capsule->getRadius());
    } else {
        axis.radius = float(static_cast<const btSphereShape*>(shape)->getRadius());
    }
    const btTransform& pose = w->getWorldTransform();
    axis.p = FromBullet(pose * -half);
    axis.q = FromBullet(pose * half);
    return axis;
}

}  // namespace

btCollisionAlgorithm* TriggerOverlapAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // One trigger in the pair is enough. The choice holds for the life of the created algorithm,
    // because the flags are not read again later.
    if (!IsTrigger(body0) && !IsTrigger(body1)) return solid->CreateCollisionAlgorithm(info, body0, body1);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    return new (memory) TriggerOverlapAlgorithm(info, body0, body1, m_swapped);
}

void TriggerOverlapAlgorithm::Register(btCollisionDispatcher& dispatcher,
                                       btCollisionConfiguration& configuration,
                                       CreateFunc (&funcs)[FuncCount]) {
    constexpr int Sphere = SPHERE_SHAPE_PROXYTYPE, Capsule = CAPSULE_SHAPE_PROXYTYPE,
                  Mesh = SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
    // (sphere, sphere) keeps Bullet's own closed form.
    const int pairs[FuncCount][2] = {{Sphere, Mesh},    {Mesh, Sphere},    {Capsule, Mesh},   {Mesh, Capsule},
                                     {Sphere, Capsule}, {Capsule, Sphere}, {Capsule, Capsule}};
    for (int i = 0; i < FuncCount; ++i) {
        // Asking the configuration, which registration leaves unchanged, yields Bullet's own
        // function and not an entry of this table.
        funcs[i].solid = configuration.getCollisionAlgorithmCreateFunc(pairs[i][0], pairs[i][1]);
        // True for the two rows that start with the mesh. Pairs without a mesh need no swap, as
        // both sides can be reduced to an axis.
        funcs[i].m_swapped = pairs[i][0] == Mesh;
        dispatcher.registerCollisionCreateFunc(pairs[i][0], pairs[i][1], &funcs[i]);
    }
}

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), swapped_(swapped) {
    // The manifold is held for the algorithm's whole life and refilled each step; the destructor
    // returns it to the dispatcher.
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    result->setPersistentManifold(manifold_);
    manifold_->clearManifold();
    // After this the mesh, if there is one, is always the other side, whichever order Bullet used.
    const Axis first = AxisOf(swapped_ ? body1 : body0);
    const btCollisionObjectWrapper* other = swapped_ ? body0 : body1;
    Vector3 onFirst, onOther, out;  // out: from the other toward the first's axis
    // The distance below which the pair overlaps: the first radius against a mesh, whose triangles
    // have no thickness, and the sum of both radii between two axes.
    float reach = first.radius, distance = 0;
    if (other->getCollisionShape()->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        Overlap overlap;
        overlap.p = first.p;
        overlap.q = first.q;
        overlap.radius = first.radius;
        overlap.toWorld = other->getWorldTransform();
        // The triangles near the capsule, in the mesh's own (scaled) space.
        const btTransform toLocal = overlap.toWorld.inverse();
        // The mesh is searched in its own space, so the axis ends are moved there and boxed, then
        // padded by the radius so that triangles beside the axis are found too.
        const btVector3 lp = toLocal * ToBullet(first.p), lq = toLocal * ToBullet(first.q);
        btVector3 lo = lp, hi = lp;
        lo.setMin(lq);
        hi.setMax(lq);
        const btVector3 margin(first.radius, first.radius, first.radius);
        static_cast<const btConcaveShape*>(other->getCollisionShape())
            ->processAllTriangles(&overlap, lo - margin, hi + margin);
        if (!overlap.found) return;
        distance = overlap.distance;
        onFirst = overlap.onAxis;
        onOther = overlap.onTriangle;
        // The threshold guards the division when the axis pierces a triangle; any unit vector
        // would do for an overlap, and up is used.
        out = distance > 1e-7f ? (onFirst - onOther) / distance : Vector3(0, 1, 0);
    } else {
        const Axis second = AxisOf(other);
        reach += second.radius;
        SphereSweep::SegmentSegment(first.p, first.q, second.p, second.q, onFirst, onOther);
        distance = Math::Distance(onFirst, onOther);
        // Shapes that just touch do not overlap. With radii 0.5 and 0.3 the reach is 0.8, so axes
        // 0.6 apart go on to a depth of -0.2 while axes 0.8 apart stop here.
        if (distance >= reach) return;
        out = distance > 1e-7f ? (onFirst - onOther) / distance : Vector3(0, 1, 0);
        // This has to follow the computation of the direction and distance, which are measured
        // between the axes and not the surfaces.
        onOther += out * second.radius;  // on the other's surface
    }
    // Bullet's contact: the normal out of body1 toward body0, the point on body1, the depth below zero.
    const float depth = distance - reach;
    // Here body1 is the sphere or capsule, so the normal points from it toward the mesh and the
    // point is taken on its own surface, one radius from the axis.
    if (swapped_)
        result->addContactPoint(ToBullet(-out), ToBullet(onFirst - out * first.radius), depth);
    else
        result->addContactPoint(ToBullet(out), ToBullet(onOther), depth);
}

}  // namespace Engine
