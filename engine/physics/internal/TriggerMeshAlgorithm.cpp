/*
 * Reports the overlap of a sphere or capsule with a scaled triangle mesh to Bullet when either
 * body is a trigger. Register puts four create functions into the dispatcher, one per shape and
 * body order, and each decides per pair between this algorithm and the configuration's own. In
 * processCollision the convex shape shrinks to a world-space axis and a radius, the mesh feeds
 * nearby triangles to an Overlap callback, and the closest triangle yields one contact. The
 * manifold is emptied first on each run, so no contact in it means no overlap.
 */
#include "engine/physics/internal/TriggerMeshAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <new>

#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/SphereSweep.h"

namespace Engine {

namespace {

// Bullet still finds contacts for a body with this flag but does not push it or others apart.
bool IsTrigger(const btCollisionObjectWrapper* w) {
    return (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The deepest overlap of a capsule's axis p..q (radius r, world space) with the triangles near it.
struct Overlap final : btTriangleCallback {
    btTransform toWorld;
    Vector3 p{0.0f}, q{0.0f};
    float radius = 0;
    bool found = false;
    float distance = 0;  // of the axis to the closest triangle
    Vector3 onAxis{0.0f}, onTriangle{0.0f};

    // Bullet hands over the corners in the mesh's local space, so they go through toWorld before
    // being measured against the world-space axis.
    void processTriangle(btVector3* triangle, int, int) override {
        Vector3 s, t;
        const float d = SphereSweep::SegmentTriangle(p, q, FromBullet(toWorld * triangle[0]),
                                                     FromBullet(toWorld * triangle[1]),
                                                     FromBullet(toWorld * triangle[2]), s, t);
        // A distance equal to the radius is a mere touch and does not count. With radius 0.5 and
        // distances 0.4, 0.2 and 0.3 in turn, 0.4 is kept, 0.2 replaces it and 0.3 is dropped.
        if (d >= radius || (found && d >= distance)) return;
        found = true;
        distance = d;
        onAxis = s;
        onTriangle = t;
    }
};

}  // namespace

btCollisionAlgorithm* TriggerMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The flags are read when the algorithm is created, not on each step. Solid pairs pass
    // straight through, so solid must have been set by Register.
    if (!IsTrigger(body0) && !IsTrigger(body1)) return solid->CreateCollisionAlgorithm(info, body0, body1);
    // The dispatcher owns this memory, hence the placement new here and no matching delete.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerMeshAlgorithm));
    return new (memory) TriggerMeshAlgorithm(info, body0, body1, m_swapped);
}

void TriggerMeshAlgorithm::Register(btCollisionDispatcher& dispatcher,
                                    btCollisionConfiguration& configuration, CreateFunc (&funcs)[4]) {
    const int convex[2] = {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE};
    for (int i = 0; i < 2; ++i) {
        CreateFunc& straight = funcs[2 * i];
        CreateFunc& swapped = funcs[2 * i + 1];
        // The solid function comes from the configuration, not from the dispatcher, whose entry
        // for the pair is replaced below.
        straight.solid =
            configuration.getCollisionAlgorithmCreateFunc(convex[i], SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE);
        swapped.solid =
            configuration.getCollisionAlgorithmCreateFunc(SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE, convex[i]);
        // Bullet passes the bodies in the order of the registered types, so this flag tells the
        // algorithm that the mesh is body0.
        swapped.m_swapped = true;
        // The dispatcher stores the address of the table entry, which therefore has to stay in
        // place as long as the dispatcher uses it.
        dispatcher.registerCollisionCreateFunc(convex[i], SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE, &straight);
        dispatcher.registerCollisionCreateFunc(SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE, convex[i], &swapped);
    }
}

TriggerMeshAlgorithm::TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                           const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), swapped_(swapped) {
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

TriggerMeshAlgorithm::~TriggerMeshAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void TriggerMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                            const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                            btManifoldResult* result) {
    result->setPersistentManifold(manifold_);
    // Contacts from the previous step would otherwise survive the early return below and keep the
    // pair overlapping.
    manifold_->clearManifold();
    const btCollisionObjectWrapper* convexSide = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* meshSide = swapped_ ? body0 : body1;
    const btCollisionShape* shape = convexSide->getCollisionShape();
    const btTransform& pose = convexSide->getWorldTransform();
    Overlap overlap;
    btVector3 axis(0, 0, 0);
    if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        // The half height leaves out the round caps, so the axis runs between the cap centres. A
        // sphere leaves it zero, which makes p and q the same point.
        axis[capsule->getUpAxis()] = capsule->getHalfHeight();
        overlap.radius = float(capsule->getRadius());
    } else {
        overlap.radius = float(static_cast<const btSphereShape*>(shape)->getRadius());
    }
    const btVector3 p = pose * -axis, q = pose * axis;
    overlap.p = FromBullet(p);
    overlap.q = FromBullet(q);
    overlap.toWorld = meshSide->getWorldTransform();
    // The triangles near the capsule, in the mesh's own (scaled) space.
    const btTransform toLocal = overlap.toWorld.inverse();
    // The body transform only rotates and moves, so lengths, and with them the radius, are the
    // same in local space.
    const btVector3 lp = toLocal * p, lq = toLocal * q;
    btVector3 lo = lp, hi = lp;
    lo.setMin(lq);
    hi.setMax(lq);
    // Growing the box by the radius keeps triangles beside the axis in the query: an axis from y
    // 0.5 to 1.5 with radius 0.5 searches y 0 to 2.
    const btVector3 reach(overlap.radius, overlap.radius, overlap.radius);
    static_cast<const btConcaveShape*>(meshSide->getCollisionShape())
        ->processAllTriangles(&overlap, lo - reach, hi + reach);
    if (!overlap.found) return;
    // Bullet's contact: the normal out of body1 toward body0, the point on body1, the depth below zero.
    Vector3 out = overlap.onAxis - overlap.onTriangle;  // out of the mesh toward the capsule's axis
    const float length = Math::Magnitude(out);
    // When the axis pierces a triangle both points coincide and give no direction, so world up
    // stands in and avoids a division by zero.
    out = length > 1e-7f ? out / length : Vector3(0, 1, 0);
    const float depth = overlap.distance - overlap.radius;
    // With the mesh as body0 the normal flips and the point moves to the capsule's surface. For an
    // axis point 0.2 above a floor at y 0 and radius 0.5, the depth is -0.3 and the point lies at
    // y -0.3; in the other order it lies on the floor.
    if (swapped_)
        result->addContactPoint(ToBullet(-out), ToBullet(overlap.onAxis - out * overlap.radius), depth);
    else
        result->addContactPoint(ToBullet(out), ToBullet(overlap.onTriangle), depth);
}

}  // namespace Engine
