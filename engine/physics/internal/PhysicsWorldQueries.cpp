// Ray, sweep and overlap queries.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

namespace {

// Answers ray, sphere sweep and overlap queries on the physics world. A query first rejects
// unusable input, then calls Sync() before it reads the proxies or the broadphase. Rays go through
// WalkBroadphase, which hands each candidate leaf to a RayWalker, while overlaps let Bullet's
// contact test fill an OverlapCollector; both filter candidates with Accepts. SphereCast runs
// OverlapSphere first and keeps those colliders out of its sweep. Equal ray distances and overlap
// results are ordered by proxy serial, so the answer does not depend on the order in which Bullet
// visits objects.
bool Accepts(const ColliderProxy& p, LayerMask mask, QueryTriggers triggers) {
    return mask.Contains(p.layer) && !(p.isTrigger && triggers == QueryTriggers::Ignore);
}

// Walks the broadphase along the ray and intersects each candidate exactly: our own closed forms for
// boxes, spheres and capsules, Bullet's triangle ray test for meshes.
struct RayWalker final : btBroadphaseRayCallback {
    LayerMask mask;
    QueryTriggers triggers = QueryTriggers::Collide;
    // The direction has to be unit length, as both callers make it, so that every t below is a
    // distance in world units.
    Vector3 origin{0.0f}, direction{0.0f};
    float length = 0;
    bool nearestOnly = false;
    struct Hit {
        ColliderProxy* proxy;
        float distance;
        Vector3 normal;
    };
    std::vector<Hit> hits;  // one per collider: its nearest (all hits)
    Hit best{};             // the nearest hit (nearest only: no list, so a query allocates nothing)
    bool hasBest = false;

    RayWalker(const Vector3& o, const Vector3& d, float len) : origin(o), direction(d), length(len) {
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge finite inverse, since a true infinity times a zero
            // offset would give NaN in the box tests. Direction (0, 0, -1) yields inverses (large,
            // large, -1) and signs (0, 0, 1).
            m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // This stays at the full length for the whole walk; hits found on the way shorten only the
        // exact tests, through reach in process().
        m_lambda_max = len;
    }

    bool process(const btBroadphaseProxy* bp) override {
        auto* object = static_cast<btCollisionObject*>(bp->m_clientObject);
        ColliderProxy* p = ProxyOf(object);
        if (!p || !Accepts(*p, mask, triggers)) return true;
        // Once a nearest hit exists, later shapes are tested only up to it. The mesh fraction is
        // relative to this shortened ray: with a best of 4 on a ray of 10, a fraction of 0.5 means
        // distance 2, not 5.
        float reach = nearestOnly && hasBest ? best.distance : length;
        float t = 0;
        Vector3 n(0.0f);
        if (p->world.kind == ShapeKind::Mesh) {
            btVector3 from = ToBullet(origin), to = ToBullet(origin + direction * reach);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), object,
                                            object->getCollisionShape(), object->getWorldTransform(), cb);
            if (!cb.hasHit()) return true;
            t = float(cb.m_closestHitFraction) * reach;
            // A degenerate normal is passed on as it is, because normalizing it would divide by
            // almost zero.
            n = FromBullet(cb.m_hitNormalWorld.length2() > 1e-12f ? cb.m_hitNormalWorld.normalized()
                                                                  : cb.m_hitNormalWorld);
            if (glm::dot(n, direction) > 0) n = -n;  // a back face: still toward the caster
        } else if (!p->world.Raycast(origin, direction, reach, t, n)) {
            return true;
        }
        if (nearestOnly) {
            // On an exact tie the lower serial wins, whichever leaf the tree delivers first.
            // hasBest is tested first because best.proxy is null until the first hit.
            if (!hasBest || t < best.distance || (t == best.distance && p->serial < best.proxy->serial))
                best = {p, t, n};
            hasBest = true;
        } else {
            hits.push_back({p, t, n});
        }
        return true;
    }
};

// Turns Bullet's contact points into a list of distinct proxies touching the probe. The probe
// pointer must be set before the contact test starts.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    LayerMask mask;
    QueryTriggers triggers = QueryTriggers::Collide;
    const btCollisionObject* probe = nullptr;
    std::vector<ColliderProxy*> found;

    // Replaces Bullet's own group and mask test, and drops unwanted objects before any contact
    // points are computed for them.
    bool needsCollision(btBroadphaseProxy* bp) const override {
        const ColliderProxy* o = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
        return o && Accepts(*o, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart, with a positive distance.
        // Exactly zero counts as touching.
        if (cp.getDistance() > 0) return 0;
        // The probe can arrive as either of the two objects, so the other one is picked by
        // comparing pointers.
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        // One pair can report several contact points, so a proxy already in the list is skipped.
        if (ColliderProxy* o = ProxyOf(other); o && std::find(found.begin(), found.end(), o) == found.end())
            found.push_back(o);
        return 0;
    }
};

// Adapts the tree's leaf callback to the ray callback. The result of process() is dropped, so it
// cannot end a walk early.
struct LeafTester final : btDbvt::ICollide {
    btBroadphaseRayCallback* cb = nullptr;
    void Process(const btDbvtNode* leaf) override { cb->process(static_cast<btDbvtProxy*>(leaf->data)); }
};

}  // namespace

void PhysicsWorld::WalkBroadphase(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& cb,
                                  const btVector3& aabbMin, const btVector3& aabbMax) {
    LeafTester tester;
    tester.cb = &cb;
    // A walk started from inside another one (none does today) takes a stack of its own.
    btAlignedObjectArray<const btDbvtNode*> own;
    // A nested walk on the shared stack would overwrite nodes the outer walk has yet to visit.
    auto& stack = walking_ ? own : walkStack_;
    const bool outer = !walking_;
    walking_ = true;
    // The broadphase keeps its objects in two trees, and a ray has to visit both.
    for (const btDbvt& set : broadphase_->m_sets)
        set.rayTestInternal(set.m_root, from, to, cb.m_rayDirectionInverse, cb.m_signs, cb.m_lambda_max,
                            aabbMin, aabbMax, stack, tester);
    // Only the outermost walk clears the flag; if a nested one did, the next nested walk would
    // take the stack still in use.
    if (outer) walking_ = false;
}

// Cuts the ray at the farthest corner of the broadphase bounds, so even an infinite maxDistance
// gives a finite end point. With bounds from -10 to 10 on each axis and the origin at zero, that
// corner is about 17.3 away and the limit 18.3. An empty world gives 0, which callers treat as a
// miss.
float PhysicsWorld::ClampRayLength(const Vector3& origin, float maxDistance) const {
    if (proxies_.empty()) return 0;
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    float far = 0;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose low or high per axis: i = 5 is (hi.x, lo.y, hi.z).
        Vector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        far = std::max(far, Math::Distance(origin, corner));
    }
    return std::min(maxDistance, far + 1.0f);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers, RaycastHit& hit) {
    hit = RaycastHit{};
    Vector3 dir = Math::Normalized(direction);
    // Written as !(maxDistance > 0) so that NaN is rejected along with zero and negative values.
    if (Math::SqrMagnitude(dir) == 0 || !Math::IsFinite(origin) || !(maxDistance > 0)) return false;
    Sync();
    float len = ClampRayLength(origin, maxDistance);
    if (len <= 0) return false;
    RayWalker walker(origin, dir, len);
    walker.mask = mask;
    walker.triggers = triggers;
    walker.nearestOnly = true;
    WalkBroadphase(ToBullet(origin), ToBullet(origin + dir * len), walker, btVector3(0, 0, 0),
                   btVector3(0, 0, 0));
    if (!walker.hasBest) return false;
    hit.distance = walker.best.distance;
    hit.point = origin + dir * walker.best.distance;
    hit.normal = walker.best.normal;
    hit.collider = walker.best.proxy->collider;
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              LayerMask mask, QueryTriggers triggers, std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 dir = Math::Normalized(direction);
    if (Math::SqrMagnitude(dir) == 0 || !Math::IsFinite(origin) || !(maxDistance > 0)) return;
    Sync();
    float len = ClampRayLength(origin, maxDistance);
    if (len <= 0) return;
    // The walk's and the sort's lists are kept between queries (main thread only, like the world).
    static std::vector<RayWalker::Hit> walked;
    // The serial travels with each hit because RaycastHit is filled without it and the sort needs
    // it for ties.
    static std::vector<std::pair<uint32_t, RaycastHit>> hits;
    RayWalker walker(origin, dir, len);
    walker.mask = mask;
    walker.triggers = triggers;
    // Borrows the kept list's capacity; the early returns above come before this, so the swap back
    // below is always reached on a normal run.
    walker.hits.swap(walked);
    // The borrowed list still holds the previous query's hits.
    walker.hits.clear();
    WalkBroadphase(ToBullet(origin), ToBullet(origin + dir * len), walker, btVector3(0, 0, 0),
                   btVector3(0, 0, 0));
    hits.clear();
    for (auto& [proxy, distance, normal] : walker.hits) {
        RaycastHit h;
        h.distance = distance;
        h.point = origin + dir * distance;
        h.normal = normal;
        h.collider = proxy->collider;
        hits.emplace_back(proxy->serial, h);
    }
    walked.swap(walker.hits);
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        return a.first < b.first;
    });
    for (auto& h : hits) out.push_back(h.second);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    // A radius of zero is allowed here, unlike in SphereCast; a negative or NaN radius gives an
    // empty result.
    if (!Math::IsFinite(center) || !(radius >= 0)) return out;
    Sync();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapCollector cb;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.probe = &probe;
    world_->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](ColliderProxy* a, ColliderProxy* b) { return a->serial < b->serial; });
    for (ColliderProxy* p : cb.found) out.push_back(p->collider);
    return out;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    hit = RaycastHit{};
    Vector3 dir = Math::Normalized(direction);
    if (Math::SqrMagnitude(dir) == 0 || !Math::IsFinite(origin) || !(maxDistance > 0) || !(radius > 0))
        return false;
    Sync();
    float len = ClampRayLength(origin, maxDistance);
    if (len <= 0) return false;
    // Colliders already touching the sphere at its start are left out of the sweep. A sphere of
    // radius 0.5 whose centre is 0.3 above a floor therefore passes over that floor, even when
    // moving down, and can report something beyond it.
    std::vector<Collider*> atStart = OverlapSphere(origin, radius, mask, triggers);
    ColliderProxy probe;  // a stand-in mover that is no collider of the world
    probe.world.kind = ShapeKind::Sphere;
    probe.world.radius = radius;
    std::function<bool(const ColliderProxy&)> accept = [&](const ColliderProxy& o) {
        return Accepts(o, mask, triggers) &&
               std::find(atStart.begin(), atStart.end(), o.collider) == atStart.end();
    };
    // The radius is given twice, in the world shape above and in this Bullet shape, and the two
    // must agree.
    probe.shape.reset(new btSphereShape(radius));
    btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    btTransform to(btQuaternion::getIdentity(), ToBullet(origin + dir * len));
    std::vector<SweepHit> hits;
    // Borrows the member list's storage for this sweep; it goes back below whether or not anything
    // was hit.
    hits.swap(sweepHits_);
    Sweep(probe, from, to, accept, hits);
    probe.shape.reset();
    const bool found = !hits.empty();
    if (found) {
        const SweepHit& h = hits.front();
        // The fraction is relative to the clamped path, not to maxDistance: 0.25 of a path of 8 is
        // a distance of 2.
        hit.distance = h.fraction * len;
        hit.point = h.point;
        hit.normal = h.normal;
        hit.collider = h.proxy->collider;
    }
    sweepHits_.swap(hits);
    return found;
}

}  // namespace Engine
