// Ray, sweep and overlap queries.
#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

namespace {

bool Accepts(const ColliderProxy& p, LayerMask mask, QueryTriggers triggers) {
    return mask.Contains(p.layer) && !(p.isTrigger && triggers == QueryTriggers::Ignore);
}

struct RayCollector final : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    QueryTriggers triggers = QueryTriggers::Collide;
    struct Best {
        float fraction;
        btVector3 normal;
    };
    std::unordered_map<ColliderProxy*, Best> best;  // one hit per collider: its nearest

    bool needsCollision(btBroadphaseProxy* bp) const override {
        const ColliderProxy* o = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
        return o && Accepts(*o, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderProxy* o = ProxyOf(r.m_collisionObject);
        if (!o) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        auto [it, added] = best.try_emplace(o, Best{float(r.m_hitFraction), n});
        if (!added && r.m_hitFraction < it->second.fraction) it->second = {float(r.m_hitFraction), n};
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    LayerMask mask;
    QueryTriggers triggers = QueryTriggers::Collide;
    const btCollisionObject* probe = nullptr;
    std::vector<ColliderProxy*> found;

    bool needsCollision(btBroadphaseProxy* bp) const override {
        const ColliderProxy* o = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
        return o && Accepts(*o, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other = w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        if (ColliderProxy* o = ProxyOf(other); o && std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
        return 0;
    }
};

}  // namespace

float PhysicsWorld::ClampRayLength(const Vector3& origin, float maxDistance) const {
    if (proxies_.empty()) return 0;
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    float far = 0;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        far = std::max(far, Math::Distance(origin, corner));
    }
    return std::min(maxDistance, far + 1.0f);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers, bool nearestOnly) {
    std::vector<RaycastHit> out;
    Vector3 dir = Math::Normalized(direction);
    if (Math::SqrMagnitude(dir) == 0 || !Math::IsFinite(origin) || !(maxDistance > 0)) return out;
    Sync();
    float len = ClampRayLength(origin, maxDistance);
    if (len <= 0) return out;
    RayCollector cb;
    cb.mask = mask;
    cb.triggers = triggers;
    btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * len);
    world_->rayTest(from, to, cb);
    std::vector<std::pair<uint32_t, RaycastHit>> hits;
    for (auto& [proxy, best] : cb.best) {
        if (proxy->world.Contains(origin)) continue;  // a ray never reports the collider it starts in
        RaycastHit h;
        h.distance = best.fraction * len;
        h.point = origin + dir * h.distance;
        btVector3 n = best.normal;
        if (n.length2() > 1e-12f) n.normalize();
        h.normal = FromBullet(n);
        if (glm::dot(h.normal, dir) > 0) h.normal = -h.normal;  // a mesh's back face: still toward the caster
        h.collider = proxy->collider;
        hits.emplace_back(proxy->serial, h);
    }
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        return a.first < b.first;
    });
    if (nearestOnly && hits.size() > 1) hits.resize(1);
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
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
    std::sort(cb.found.begin(), cb.found.end(), [](ColliderProxy* a, ColliderProxy* b) { return a->serial < b->serial; });
    for (ColliderProxy* p : cb.found) out.push_back(p->collider);
    return out;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    hit = RaycastHit{};
    Vector3 dir = Math::Normalized(direction);
    if (Math::SqrMagnitude(dir) == 0 || !Math::IsFinite(origin) || !(maxDistance > 0) || !(radius > 0)) return false;
    Sync();
    float len = ClampRayLength(origin, maxDistance);
    if (len <= 0) return false;
    std::vector<Collider*> atStart = OverlapSphere(origin, radius, mask, triggers);
    ColliderProxy probe;  // a stand-in mover that is no collider of the world
    probe.world.kind = ShapeKind::Sphere;
    std::function<bool(const ColliderProxy&)> accept = [&](const ColliderProxy& o) {
        return Accepts(o, mask, triggers) && std::find(atStart.begin(), atStart.end(), o.collider) == atStart.end();
    };
    probe.shape.reset(new btSphereShape(radius));
    btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    btTransform to(btQuaternion::getIdentity(), ToBullet(origin + dir * len));
    auto hits = Sweep(probe, from, to, accept);
    probe.shape.reset();
    if (hits.empty()) return false;
    const SweepHit& h = hits.front();
    hit.distance = h.fraction * len;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.collider = h.proxy->collider;
    return true;
}

}  // namespace Engine
