// Movement in the world: dynamic bodies, character bodies and continuous (swept) movers.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/SphereSweep.h"

namespace Engine {

namespace {

// Bounds both loops that use it: Slide drops whatever motion is left after its fourth sweep, and
// Depenetrate makes at most four pushes per call.
constexpr int SlideIterations = 4;
constexpr float BodySkin = 0.005f;  // gap a dynamic or swept body keeps to the solid it stopped at
constexpr float Facing = -1e-4f;    // a hit blocks only when the motion runs into its surface

// A template because RawSweepHit is private to PhysicsWorld: code in this namespace can't name it,
// but the member functions can pass it in as Raw.
template <class Raw>
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    const ColliderProxy* self = nullptr;
    const std::function<bool(const ColliderProxy&)>* accept = nullptr;
    std::vector<Raw>* hits = nullptr;

    bool needsCollision(btBroadphaseProxy* bp) const override {
        const ColliderProxy* o = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
        return o && o != self && (*accept)(*o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderProxy* o = ProxyOf(r.m_hitCollisionObject);
        if (!o) return m_closestHitFraction;
        // A normal is a direction, so only the rotation of the hit object's transform applies to
        // it, not the translation.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits->push_back({o, float(r.m_hitFraction), r.m_hitPointLocal, n, uint32_t(hits->size())});
        return m_closestHitFraction;  // keep every hit, not only the nearest
    }
};

// What a swept shape's bounds cross along its motion: the candidates of Bullet's convexSweepTest.
template <class Visit>
struct SweepCandidates final : btBroadphaseRayCallback {
    Visit& visit;

    // Fills in the ray data the tree walk reads. Motion (3,0,4) gives direction (0.6,0,0.8) and
    // m_lambda_max 5, the length of the path, so bounds beyond its end are not visited.
    SweepCandidates(const btVector3& from, const btVector3& to, Visit& v) : visit(v) {
        const btVector3 motion = to - from;
        // Normalizing a near-zero motion would divide by about zero; a zero direction takes the
        // BT_LARGE_FLOAT branch below on every axis instead.
        const btVector3 direction = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(motion);
    }
    bool process(const btBroadphaseProxy* bp) override {
        visit(static_cast<btCollisionObject*>(bp->m_clientObject));
        return true;
    }
};

// Keeps only the deepest contact of one contactTest. `deepest` starts at 0 and penetration is a
// negative distance, so contacts with a gap are ignored; after -0.02 and -0.05 it holds -0.05 and
// that contact's normal.
struct PenetrationCollector final : btCollisionWorld::ContactResultCallback {
    const ColliderProxy* self = nullptr;
    const std::function<bool(const ColliderProxy&)>* accept = nullptr;
    float deepest = 0;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* bp) const override {
        const ColliderProxy* o = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
        return o && o != self && (*accept)(*o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = float(cp.getDistance());
        if (d < deepest) {
            deepest = d;
            // The normal points from body 1 to body 0; we want it toward ourselves.
            normal = w0->getCollisionObject() == &self->body ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

// The triangles of a mesh near a swept sphere, each met in closed form.
template <class Raw>
struct TriangleSweeper final : btTriangleCallback {
    ColliderProxy* mesh = nullptr;
    btTransform toWorld;
    Vector3 start{0.0f}, motion{0.0f};
    float radius = 0;
    std::vector<Raw>* hits = nullptr;

    // Triangles arrive in the mesh's own space. They are moved to world space here because start
    // and motion are world values, which also makes the recorded point and normal world values.
    void processTriangle(btVector3* triangle, int, int) override {
        SphereSweep::Contact c;
        if (SphereSweep::AgainstTriangle(FromBullet(toWorld * triangle[0]), FromBullet(toWorld * triangle[1]),
                                         FromBullet(toWorld * triangle[2]), start, motion, radius, c))
            hits->push_back(
                {mesh, c.fraction, ToBullet(c.point), ToBullet(c.normal), uint32_t(hits->size())});
    }
};

}  // namespace

// Only `other` has to be solid; the mover's own kind isn't looked at. Colliders of one object
// never stop each other, whatever the layer matrix says.
bool PhysicsWorld::Blocks(const ColliderProxy& mover, const ColliderProxy& other) const {
    return other.isSolid() && mover.object != other.object && settings_.LayersMeet(mover.layer, other.layer);
}

// Appends to sweepRaw_ without clearing it, since Sweep may already have put hits of other
// candidates there. The tree is searched in mesh space, while the triangles are tested in world
// space.
void PhysicsWorld::SweepTriangles(ColliderProxy& mesh, const Vector3& start, const Vector3& motion,
                                  float radius) {
    TriangleSweeper<RawSweepHit> sweeper;
    sweeper.mesh = &mesh;
    sweeper.toWorld = mesh.body.getWorldTransform();
    sweeper.start = start;
    sweeper.motion = motion;
    sweeper.radius = radius;
    sweeper.hits = &sweepRaw_;
    // The sphere's path in the mesh's own space (scaled: the shape scales the tree's triangles itself).
    const btTransform toLocal = sweeper.toWorld.inverse();
    const btVector3 from = toLocal * ToBullet(start), to = toLocal * ToBullet(start + motion);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    // The body's transform only rotates and translates, so the radius has the same length in mesh
    // space. A radius of 0.5 moving from x = 0 to 3 searches x from -0.5 to 3.5, plus TouchGap at
    // both ends.
    const btVector3 reach(radius + SphereSweep::TouchGap, radius + SphereSweep::TouchGap,
                          radius + SphereSweep::TouchGap);
    // A mesh's shape is concave: its triangle tree (scaled), or empty for invalid triangles.
    static_cast<btConcaveShape*>(mesh.shape.get())->processAllTriangles(&sweeper, lo - reach, hi + reach);
}

// Works in three stages: visit() appends raw hits to sweepRaw_, the sort fixes their order, and
// the last loop turns them into `out` with oriented normals. sweepRaw_ is shared by all sweeps, so
// `accept` must not start another one.
void PhysicsWorld::Sweep(ColliderProxy& p, const btTransform& from, const btTransform& to,
                         const std::function<bool(const ColliderProxy&)>& accept, std::vector<SweepHit>& out,
                         std::span<ColliderProxy* const> candidates, bool givenCandidates) {
    out.clear();
    // Comes after out.clear(), so a concave or shapeless mover reports no hits rather than those
    // of the previous sweep.
    if (!p.isConvex() || !p.shape) return;
    sweepRaw_.clear();
    const auto* cast = static_cast<const btConvexShape*>(p.shape.get());
    SweepCollector<RawSweepHit> bullet;
    bullet.self = &p;
    bullet.accept = &accept;
    bullet.hits = &sweepRaw_;
    // A sphere meets boxes, spheres, capsules and the triangles of meshes in closed form; other movers
    // go through Bullet's iterative convex cast, candidate by candidate, as its convexSweepTest would.
    const bool closedForm = closedFormSweeps_ && p.world.kind == ShapeKind::Sphere;
    const Vector3 start = FromBullet(from.getOrigin()),
                  motion = FromBullet(to.getOrigin() - from.getOrigin());
    // Tests one candidate, from either source. `accept` is asked here even for given candidates,
    // so their list may hold proxies that are not wanted.
    auto visit = [&](btCollisionObject* object) {
        ColliderProxy* o = ProxyOf(object);
        if (!o || o == &p || !accept(*o)) return;
        if (closedForm && o->world.kind == ShapeKind::Mesh) {
            SweepTriangles(*o, start, motion, p.world.radius);
            return;
        }
        if (closedForm) {
            SphereSweep::Contact c;
            if (SphereSweep::Against(
                    o->world, o->shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? o->shape->getMargin() : 0.0f,
                    start, motion, p.world.radius, c))
                sweepRaw_.push_back(
                    {o, c.fraction, ToBullet(c.point), ToBullet(c.normal), uint32_t(sweepRaw_.size())});
            return;
        }
        btCollisionWorld::objectQuerySingle(cast, from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), bullet, 0);
    };
    // The flag is separate from the span because an empty list is a valid answer: a mover without
    // candidates must hit nothing, not fall back to the broadphase walk.
    if (givenCandidates) {
        for (ColliderProxy* o : candidates) visit(&o->body);
    } else {
        SweepCandidates walk(from.getOrigin(), to.getOrigin(), visit);
        btVector3 lo, hi;
        // Bounds are taken with the rotation only, at the origin, because the walk grows each
        // entry's bounds by them; including the position would count it twice.
        cast->getAabb(btTransform(from.getRotation()), lo, hi);
        WalkBroadphase(from.getOrigin(), to.getOrigin(), walk, lo, hi);
    }
    // Nearest first; among equals by serial, then in the order they were found.
    std::sort(sweepRaw_.begin(), sweepRaw_.end(), [](const RawSweepHit& a, const RawSweepHit& b) {
        // Fractions are compared exactly, since a tolerance would not give the sort a consistent
        // order. Serials, unlike addresses, keep ties the same from run to run, and `order`
        // settles several hits on one proxy, as std::sort is not stable.
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        if (a.proxy->serial != b.proxy->serial) return a.proxy->serial < b.proxy->serial;
        return a.order < b.order;
    });
    btVector3 travel = to.getOrigin() - from.getOrigin();
    for (auto& h : sweepRaw_) {
        // Orient the normal out of the hit surface, toward the mover at the moment of the hit.
        btVector3 centre = from.getOrigin() + travel * h.fraction;
        btVector3 n = h.normal;
        // A hit may come without a usable normal. The direction from the hit point to the mover's
        // centre replaces it, and if those coincide, the direction against the travel.
        if (n.length2() < 1e-12f) n = centre - h.point;
        if (n.length2() < 1e-12f) n = -travel;
        n.normalize();
        if (n.dot(centre - h.point) < 0) n = -n;
        out.push_back({h.proxy, h.fraction, FromBullet(h.point), FromBullet(n)});
    }
}

Vector3 PhysicsWorld::VelocityOf(const ColliderProxy& p) {
    return p.rigidbody ? p.rigidbody->velocity() : Vector3(0.0f);
}

// Each round sweeps to the nearest blocking hit, stops `skin` short of it, records the touch, and
// continues with the part of the motion that runs along the surface. `normals` is appended to, not
// cleared, and neither the proxy nor its transform is moved: the caller applies the returned
// centre.
Vector3 PhysicsWorld::Slide(ColliderProxy& p, const Vector3& start, const Vector3& displacement, float skin,
                            const Vector3& velocity, std::vector<Vector3>& normals) {
    Vector3 pos = start;
    Vector3 remaining = displacement;
    btQuaternion rotation = ToBullet(p.world.rotation);
    std::function<bool(const ColliderProxy&)> blocks = [&](const ColliderProxy& o) { return Blocks(p, o); };
    std::vector<SweepHit> hits;
    // Every way out of the loop must reach the swap back below, or the warm buffer is lost and the
    // next sweep allocates again.
    hits.swap(sweepHits_);
    for (int iter = 0; iter < SlideIterations; ++iter) {
        float len = Math::Magnitude(remaining);
        if (len < 1e-6f) break;
        Vector3 dir = remaining / len;
        Sweep(p, btTransform(rotation, ToBullet(pos)), btTransform(rotation, ToBullet(pos + remaining)),
              blocks, hits);
        const SweepHit* hit = nullptr;
        for (const SweepHit& h : hits) {
            // Hits are sorted, so the first that faces the motion is the nearest blocker. Moving
            // along (1,0,0) on a floor with normal (0,1,0) gives 0, which does not block, so a
            // shape can slide along or leave a surface it touches.
            if (glm::dot(h.normal, dir) < Facing) {
                hit = &h;
                break;
            }
        }
        if (!hit) {
            pos += remaining;
            break;
        }
        // The gap is taken along the motion. With len 2, fraction 0.25 and skin 0.005 the shape
        // travels 0.495; a hit closer than the skin gives a negative value, clamped so that the
        // shape never moves backwards.
        float travel = std::max(0.0f, hit->fraction * len - skin);
        pos += dir * travel;
        Record(p, *hit->proxy, false, {hit->point, hit->normal, 0.0f, velocity - VelocityOf(*hit->proxy)});
        normals.push_back(hit->normal);
        remaining -= dir * travel;
        // Removes the part going into the surface: (0.5,-0.5,0) left over on a floor with normal
        // (0,1,0) becomes (0.5,0,0).
        remaining -= hit->normal * glm::dot(remaining, hit->normal);
    }
    sweepHits_.swap(hits);
    return pos;
}

// Tries poses on the Bullet body itself, because contactTest reads the pose from there. Each round
// pushes along the deepest contact's normal, then tests again, as one push may lead into another
// solid.
Vector3 PhysicsWorld::Depenetrate(ColliderProxy& p) {
    std::function<bool(const ColliderProxy&)> blocks = [&](const ColliderProxy& o) { return Blocks(p, o); };
    Vector3 pos = p.world.position;
    btTransform original = p.body.getWorldTransform();
    for (int iter = 0; iter < SlideIterations; ++iter) {
        PenetrationCollector cb;
        cb.self = &p;
        cb.accept = &blocks;
        p.body.setWorldTransform(btTransform(ToBullet(p.world.rotation), ToBullet(pos)));
        world_->contactTest(&p.body, cb);
        if (cb.deepest > -1e-4f) break;
        // The extra 1e-4 ends the push just clear of the surface: a depth of 0.05 moves the shape
        // 0.0501.
        pos += FromBullet(cb.normal) * (-cb.deepest + 1e-4f);
    }
    // The body gets its synced pose back; the new centre reaches the world only if the caller
    // moves the transform and syncs.
    p.body.setWorldTransform(original);
    return pos;
}

// The order matters: sync this object, push it out of overlaps, slide from there, then write the
// transform and sync again so that later queries see the new pose. Without a proxy the body moves
// freely and reports no flags.
CollisionFlags PhysicsWorld::MoveCharacter(CharacterBody& body, const Vector3& displacement) {
    Transform* t = body.transform();
    // One NaN or infinite component would otherwise end up in the transform, so such a move is
    // dropped whole.
    if (!Math::IsFinite(displacement)) return CollisionFlags::None;
    // Others are seen as of the last sync (a query or the step); only this body's own pose must be now.
    SyncObject(body.gameObject());
    ColliderProxy* p = body.proxy_;
    if (!p) {
        t->SetPosition(t->position() + displacement);
        return CollisionFlags::None;
    }
    Vector3 before = p->world.position;
    Vector3 start = Depenetrate(*p);
    std::vector<Vector3> normals;
    float dt = Time::deltaTime();
    Vector3 end =
        Slide(*p, start, displacement, body.skinWidth(), dt > 0 ? displacement / dt : Vector3(0.0f), normals);
    CollisionFlags flags = CollisionFlags::None;
    for (const Vector3& n : normals) {
        // 0.7 corresponds to a slope of about 45 degrees: normal (0.6,0.8,0) counts as Below,
        // (0.8,0.6,0) as Sides. Flags add up over all surfaces met.
        if (n.y > 0.7f)
            flags = flags | CollisionFlags::Below;
        else if (n.y < -0.7f)
            flags = flags | CollisionFlags::Above;
        else
            flags = flags | CollisionFlags::Sides;
    }
    // The shape's centre may lie away from the transform's position, so the change is applied
    // rather than the centre itself. It includes the push out of overlaps.
    t->SetPosition(t->position() + (end - before));
    SyncProxy(*p, false);
    return flags;
}

// Velocity is updated before position: from rest with gravity -10 and dt 0.02, v becomes -0.2 and
// the body moves -0.004 in the same step.
void PhysicsWorld::IntegrateBodies(float dt) {
    for (Rigidbody* rb : bodies_) {
        if (rb->isKinematic() || !rb->isActiveAndEnabled()) continue;
        Vector3 v = rb->velocity_;
        if (rb->useGravity()) v += settings_.gravity * dt;
        Vector3 d = v * dt;
        // Stored before the early exit below, so a body whose motion is still too small to apply
        // keeps gathering speed.
        rb->velocity_ = v;
        if (Math::SqrMagnitude(d) < 1e-18f) continue;
        GameObject* g = rb->gameObject();
        // Only the first solid convex collider found is swept; the object's other colliders follow
        // it through SyncObject.
        ColliderProxy* solid = nullptr;
        for (const auto& c : g->components()) {
            auto* col = FastCast<Collider>(c.get());
            if (col && col->proxy_ && col->proxy_->isSolid() && col->proxy_->isConvex()) {
                solid = col->proxy_;
                break;
            }
        }
        Transform* t = g->transform();
        if (!solid) {
            t->SetPosition(t->position() + d);
            SyncObject(g, Motion::Body);
            continue;
        }
        // Slide starts from world.position, so the proxy must first catch up with transform writes
        // made since the last sync.
        SyncProxy(*solid, false);
        std::vector<Vector3> normals;
        Vector3 end = Slide(*solid, solid->world.position, d, BodySkin, v, normals);
        // world.position is still the centre before the slide here; SyncObject has to come after
        // this line, or the difference would be lost.
        t->SetPosition(t->position() + (end - solid->world.position));
        // What ran into a solid loses the speed it had into it.
        for (const Vector3& n : normals) v -= n * std::min(0.0f, glm::dot(v, n));
        rb->velocity_ = v;
        SyncObject(g, Motion::Body);
    }
}

void PhysicsWorld::MoveBody(Rigidbody& body, const Vector3& position) {
    GameObject* g = body.gameObject();
    // Writes made since the last sync were teleports; only this move is the body's own.
    SyncObject(g);
    g->transform()->SetPosition(position);
    SyncObject(g, Motion::Body);
}

// Sweeps from sweepStart to the present pose, using the final rotation all the way, so turning
// during the step is not swept. Needs this step's candidate run in candidates_.
void PhysicsWorld::SweepContinuous(ColliderProxy& p, float dt) {
    btTransform to = PoseOf(p);
    btTransform from(to.getRotation(), p.sweepStart);
    Vector3 motion = FromBullet(to.getOrigin() - from.getOrigin());
    float len = Math::Magnitude(motion);
    if (len < 1e-5f) return;
    Vector3 dir = motion / len;
    std::function<bool(const ColliderProxy&)> wanted = [&](const ColliderProxy& o) {
        return PairWanted(p, o);
    };
    std::vector<SweepHit> hits;
    hits.swap(sweepHits_);
    Sweep(p, from, to, wanted, hits, std::span(candidates_).subspan(p.candidatesBegin, p.candidatesCount),
          true);
    // Nearest first, so triggers crossed before the first blocking solid are recorded, while those
    // behind it are not, because the loop ends there.
    for (const SweepHit& h : hits) {
        if (p.isTrigger || h.proxy->isTrigger) {
            Record(p, *h.proxy, true, {});
            continue;
        }
        if (glm::dot(h.normal, dir) >= Facing) continue;
        // A kinematic body or a collider without one is moved by its transform, so its speed comes
        // from the path: 0.5 units in 0.02 s is 25 units per second.
        Vector3 velocity = p.rigidbody && !p.rigidbody->isKinematic() ? p.rigidbody->velocity() : motion / dt;
        Record(p, *h.proxy, false, {h.point, h.normal, 0.0f, velocity - VelocityOf(*h.proxy)});
        // Stop at the solid instead of passing it.
        Vector3 stop = FromBullet(from.getOrigin()) + dir * std::max(0.0f, h.fraction * len - BodySkin);
        // Moves the transform back by the distance overshot: from 0 to 10 with a hit at fraction
        // 0.4, the centre stops at 3.995 and the transform shifts by -6.005.
        p.transform->SetPosition(p.transform->position() + (stop - p.world.position));
        SyncObject(p.object, Motion::Body);
        break;
    }
    sweepHits_.swap(hits);
}

}  // namespace Engine
