#include "engine/physics/internal/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

// Only pairs that can produce a callback reach Bullet's narrow phase.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(std::function<bool(const ColliderProxy&, const ColliderProxy&)> wanted)
        : wanted_(std::move(wanted)) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ColliderProxy* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ColliderProxy* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && wanted_(*a, *b);
    }

private:
    std::function<bool(const ColliderProxy&, const ColliderProxy&)> wanted_;
};

// Rounded edges of this radius; Bullet keeps a box's outer size when the margin changes.
float BoxMargin(const Vector3& half) {
    return std::clamp(0.5f * std::min({half.x, half.y, half.z}), 0.0f, 0.01f);
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : settings_(settings) {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    TriggerOverlapAlgorithm::Register(*dispatcher_, *configuration_, triggerFuncs_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<PairFilter>(
        [this](const ColliderProxy& a, const ColliderProxy& b) { return PairWanted(a, b); });
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get());
    // Only moved objects get new bounds; we update those ourselves when they move.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& p : proxies_) {
        world_->removeCollisionObject(&p->body);
        if (ObjectTable::IsAlive(p->colliderId)) p->collider->proxy_ = nullptr;
    }
    proxies_.clear();
}

bool PhysicsWorld::PairWanted(const ColliderProxy& a, const ColliderProxy& b) const {
    if (a.object == b.object) return false;
    if (!settings_.LayersMeet(a.layer, b.layer)) return false;
    return a.isTrigger || b.isTrigger || a.rigidbody || b.rigidbody;
}

Rigidbody* PhysicsWorld::BodyOf(GameObject* object) const {
    for (const auto& c : object->components()) {
        auto* rb = FastCast<Rigidbody>(c.get());
        if (rb && std::find(bodies_.begin(), bodies_.end(), rb) != bodies_.end()) return rb;
    }
    return nullptr;
}

// ---- membership ------------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.proxy_) return;
    // A pooled object coming back takes a proxy that left the world, with its shape when it fits.
    std::unique_ptr<ColliderProxy> p;
    const ShapeKind kind = collider.shape().kind;
    auto& spare = spare_[size_t(kind)];
    if (kind != ShapeKind::Mesh && !spare.empty()) {
        p = std::move(spare.back());
        spare.pop_back();
        p->shapeDirty = true;
    } else {
        p = std::make_unique<ColliderProxy>();
    }
    p->collider = &collider;
    p->colliderId = collider.GetInstanceId();
    p->object = collider.gameObject();
    p->transform = collider.transform();
    p->serial = nextSerial_++;
    p->index = proxies_.size();
    p->layer = p->object->layer();
    p->isTrigger = collider.isTrigger();
    p->rigidbody = BodyOf(p->object);
    p->continuous = p->rigidbody && p->rigidbody->collisionDetection() == CollisionDetectionMode::Continuous;
    p->body.setUserPointer(p.get());
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p->body.setCollisionFlags(flags);
    collider.proxy_ = p.get();
    SyncProxy(*p, true);
    // Sweeps start here, the first step included: a body that joins the world just in front of a wall
    // (a pooled projectile fired point-blank) meets it.
    p->sweepStart = ToBullet(p->world.position);
    world_->addCollisionObject(&p->body);
    Wake(*p);
    proxies_.push_back(std::move(p));
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderProxy* p = collider.proxy_;
    if (!p) return;
    // Exits go out while the collider still counts as registered, so its own object hears them too.
    contacts_.Remove(*p);
    collider.proxy_ = nullptr;
    world_->removeCollisionObject(&p->body);
    size_t i = p->index;
    if (i != proxies_.size() - 1) {
        std::swap(proxies_[i], proxies_.back());
        proxies_[i]->index = i;
    }
    std::unique_ptr<ColliderProxy> gone = std::move(proxies_.back());
    proxies_.pop_back();
    // Kept for the next collider of its kind (pooled projectiles and enemies come and go every frame);
    // meshes own their triangle trees and are not kept.
    auto& spare = spare_[size_t(gone->world.kind)];
    if (gone->world.kind != ShapeKind::Mesh && spare.size() < MaxSpareProxies) {
        gone->collider = nullptr;
        gone->object = nullptr;
        gone->transform = nullptr;
        gone->rigidbody = nullptr;
        spare.push_back(std::move(gone));
    }
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (!collider.proxy_) return;
    ColliderProxy& p = *collider.proxy_;
    if (p.isTrigger != collider.isTrigger()) {
        // A trigger becoming solid (or back) ends its overlaps and starts afresh.
        Unregister(collider);
        Register(collider);
        return;
    }
    p.shapeDirty = true;
    SyncProxy(p, true);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
    RefreshBody(body.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &body);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    RefreshBody(body.gameObject());
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) != bodies_.end()) RefreshBody(body.gameObject());
}

void PhysicsWorld::RefreshBody(GameObject* object) {
    Rigidbody* rb = BodyOf(object);
    for (const auto& c : object->components()) {
        auto* col = FastCast<Collider>(c.get());
        if (!col || !col->proxy_) continue;
        ColliderProxy& p = *col->proxy_;
        bool continuous = rb && rb->collisionDetection() == CollisionDetectionMode::Continuous;
        if (p.rigidbody == rb && p.continuous == continuous) continue;
        bool pairsChange = (p.rigidbody != nullptr) != (rb != nullptr);
        p.rigidbody = rb;
        p.continuous = continuous;
        if (pairsChange)
            Rebroadphase(p);
        else
            UpdateBounds(p);
    }
}

void PhysicsWorld::Rebroadphase(ColliderProxy& p) {
    // Bullet caches the filter's answer per pair; a new broadphase entry asks again.
    world_->removeCollisionObject(&p.body);
    world_->addCollisionObject(&p.body);
    if (p.continuous) UpdateBounds(p);
    Wake(p);
}

void PhysicsWorld::SetLayersMeet(int layerA, int layerB, bool meet) {
    if (settings_.LayersMeet(layerA, layerB) == meet) return;
    settings_.SetLayersMeet(layerA, layerB, meet);
    for (auto& p : proxies_)
        if (p->layer == layerA || p->layer == layerB) Rebroadphase(*p);
}

void PhysicsWorld::Wake(ColliderProxy& p) {
    p.awake = true;
    p.body.forceActivationState(ACTIVE_TAG);
}

// ---- shapes and poses ------------------------------------------------------------------------------

namespace {

// Whether a shape already built is the one `w` asks for.
bool Fits(const btCollisionShape* shape, const WorldShape& w) {
    if (!shape) return false;
    switch (w.kind) {
        case ShapeKind::Box: {
            if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
            auto* box = static_cast<const btBoxShape*>(shape);
            return box->getHalfExtentsWithMargin() == ToBullet(w.halfExtents) &&
                   box->getMargin() == BoxMargin(w.halfExtents);
        }
        case ShapeKind::Sphere:
            return shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
                   static_cast<const btSphereShape*>(shape)->getRadius() == w.radius;
        case ShapeKind::Capsule: {
            if (shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            return capsule->getUpAxis() == w.axis && capsule->getRadius() == w.radius &&
                   capsule->getHalfHeight() == w.halfSegment;
        }
        case ShapeKind::Mesh:
            return false;
    }
    return false;
}

}  // namespace

void PhysicsWorld::BuildShape(ColliderProxy& p, const Vector3& scale) {
    ColliderShape desc = p.collider->shape();
    p.world = WorldShape::Resolve(desc, p.transform->position(), p.transform->rotation(), scale);
    if (Fits(p.shape.get(), p.world)) {
        p.syncedScale = scale;
        p.shapeDirty = false;
        return;
    }
    std::unique_ptr<btCollisionShape> shape;
    p.meshShape.reset();
    p.meshArray.reset();
    const WorldShape& w = p.world;
    switch (w.kind) {
        case ShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBullet(w.halfExtents));
            box->setMargin(BoxMargin(w.halfExtents));
            shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            shape = std::make_unique<btSphereShape>(w.radius);
            break;
        case ShapeKind::Capsule: {
            float cylinder = 2 * w.halfSegment;
            if (w.axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(w.radius, cylinder);
            else if (w.axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(w.radius, cylinder);
            else
                shape = std::make_unique<btCapsuleShape>(w.radius, cylinder);
            break;
        }
        case ShapeKind::Mesh: {
            // Valid triangles only; Bullet reads straight from these arrays, which the collider owns.
            bool valid = !w.indices.empty() && w.indices.size() % 3 == 0;
            for (int i : w.indices) valid = valid && i >= 0 && size_t(i) < w.vertices.size();
            if (!valid) {
                if (!w.indices.empty())
                    Log::Warning("{0}: mesh collider with invalid triangles takes no part in physics",
                                 p.collider->DebugName());
                shape = std::make_unique<btEmptyShape>();
                break;
            }
            btIndexedMesh mesh;
            mesh.m_numTriangles = int(w.indices.size() / 3);
            mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(w.indices.data());
            mesh.m_triangleIndexStride = 3 * int(sizeof(int));
            mesh.m_numVertices = int(w.vertices.size());
            mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(w.vertices.data());
            mesh.m_vertexStride = int(sizeof(Vector3));
            mesh.m_indexType = PHY_INTEGER;
            mesh.m_vertexType = PHY_FLOAT;
            p.meshArray = std::make_unique<btTriangleIndexVertexArray>();
            p.meshArray->addIndexedMesh(mesh, PHY_INTEGER);
            auto tree = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true);
            shape = std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), ToBullet(w.meshScale));
            p.meshShape = std::move(tree);
            break;
        }
    }
    p.body.setCollisionShape(shape.get());
    p.shape = std::move(shape);
    p.syncedScale = scale;
    p.shapeDirty = false;
    if (p.body.getBroadphaseHandle()) {
        // Cached contact algorithms may hold on to the old shape.
        world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(p.body.getBroadphaseHandle(),
                                                                                dispatcher_.get());
    }
}

btTransform PhysicsWorld::PoseOf(const ColliderProxy& p) const {
    return btTransform(ToBullet(p.world.rotation), ToBullet(p.world.position));
}

void PhysicsWorld::SyncProxy(ColliderProxy& p, bool force, Motion motion) {
    uint64_t version = p.transform->changeVersion();
    bool layerChanged = p.object->layer() != p.layer;
    if (!force && !p.shapeDirty && !layerChanged && version == p.syncedVersion) return;
    Vector3 before = p.world.position;
    Vector3 scale = p.transform->lossyScale();
    if (p.shapeDirty || scale != p.syncedScale || !p.shape)
        BuildShape(p, scale);
    else
        p.world =
            WorldShape::Resolve(p.collider->shape(), p.transform->position(), p.transform->rotation(), scale);
    p.syncedVersion = version;
    if (motion == Motion::Teleport) p.sweepStart += ToBullet(p.world.position - before);
    p.body.setWorldTransform(PoseOf(p));
    if (p.body.getBroadphaseHandle()) {
        UpdateBounds(p);
        if (layerChanged) {
            p.layer = p.object->layer();
            Rebroadphase(p);
        }
        Wake(p);
    } else {
        p.layer = p.object->layer();
    }
}

void PhysicsWorld::UpdateBounds(ColliderProxy& p) {
    if (!p.continuous || !p.isConvex()) {
        world_->updateSingleAabb(&p.body);
        return;
    }
    // A continuous mover's entry covers its whole path since the last step, so the pairs the
    // broadphase keeps for it are its sweep's candidates (no second search of the trees).
    const btTransform& pose = p.body.getWorldTransform();
    btVector3 lo, hi;
    p.shape->getAabb(pose, lo, hi);
    const btVector3 back = p.sweepStart - pose.getOrigin();
    lo.setMin(lo + back);
    hi.setMax(hi + back);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    if ((hi - lo).length2() >= btScalar(1e12)) {
        world_->updateSingleAabb(&p.body);  // flung far away: Bullet takes it out of the simulation
        return;
    }
    broadphase_->setAabb(p.body.getBroadphaseHandle(), lo, hi, dispatcher_.get());
}

void PhysicsWorld::GatherSweepCandidates() {
    // Each mover's pairs in one run of the list, in the order the pair cache holds them.
    for (auto& p : proxies_) p->candidatesBegin = p->candidatesCount = 0;
    btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
    auto sides = [&](int i) {
        return std::make_pair(
            ProxyOf(static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject)),
            ProxyOf(static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)));
    };
    for (int i = 0; i < pairs.size(); ++i) {
        auto [a, b] = sides(i);
        if (!a || !b) continue;
        a->candidatesCount += a->continuous;
        b->candidatesCount += b->continuous;
    }
    uint32_t total = 0;
    for (auto& p : proxies_) {
        p->candidatesBegin = total;
        total += p->candidatesCount;
        p->candidatesCount = 0;
    }
    candidates_.resize(total);
    for (int i = 0; i < pairs.size(); ++i) {
        auto [a, b] = sides(i);
        if (!a || !b) continue;
        if (a->continuous) candidates_[a->candidatesBegin + a->candidatesCount++] = b;
        if (b->continuous) candidates_[b->candidatesBegin + b->candidatesCount++] = a;
    }
}

void PhysicsWorld::Sync() {
    uint64_t changes = Transform::worldChangeCount();
    if (changes == syncedTransformChanges_) return;
    for (size_t i = 0; i < proxies_.size(); ++i) SyncProxy(*proxies_[i], false);
    syncedTransformChanges_ = changes;
}

void PhysicsWorld::SyncObject(GameObject* object, Motion motion) {
    for (const auto& c : object->components())
        if (auto* col = FastCast<Collider>(c.get()); col && col->proxy_)
            SyncProxy(*col->proxy_, false, motion);
}

// ---- the step --------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Every collider to its transform, also those whose layer changed without a move: what moved
    // since the last step was teleported. Then the bodies move by their velocities (their own motion)
    // and whatever hangs below them follows.
    for (size_t i = 0; i < proxies_.size(); ++i) SyncProxy(*proxies_[i], false);
    IntegrateBodies(dt);
    for (size_t i = 0; i < proxies_.size(); ++i) SyncProxy(*proxies_[i], false);
    GatherSweepCandidates();
    for (size_t i = 0; i < proxies_.size(); ++i) {
        ColliderProxy& p = *proxies_[i];
        if (p.continuous && p.isConvex()) SweepContinuous(p, dt);
    }
    syncedTransformChanges_ = Transform::worldChangeCount();
    world_->performDiscreteCollisionDetection();
    GatherContacts();
    for (auto& p : proxies_) {
        p->sweepStart = ToBullet(p->world.position);
        if (p->awake) {
            p->awake = false;
            // Resting pairs keep their contact points; Bullet skips pairs where neither side moved.
            p->body.forceActivationState(ISLAND_SLEEPING);
        }
    }
    contacts_.Finish();
    contacts_.Deliver();
}

void PhysicsWorld::Record(ColliderProxy& mover, ColliderProxy& other, bool trigger,
                          const ContactTracker::Contact& c) {
    recorded_.push_back({mover.colliderId, other.colliderId, mover.serial, other.serial, trigger, c});
}

void PhysicsWorld::GatherContacts() {
    // Touches found by moves since the last step (slides, sweeps, character bodies).
    for (const Recorded& r : recorded_) {
        auto* a = static_cast<Collider*>(ObjectTable::Find(r.aId));
        auto* b = static_cast<Collider*>(ObjectTable::Find(r.bId));
        if (!a || !b || !a->proxy_ || !b->proxy_ || a->proxy_->serial != r.aSerial ||
            b->proxy_->serial != r.bSerial)
            continue;
        if (!PairWanted(*a->proxy_, *b->proxy_)) continue;
        contacts_.Touch(*a->proxy_, *b->proxy_, r.trigger, r.trigger ? nullptr : &r.contact);
    }
    recorded_.clear();
    // Overlaps and contacts of the narrow phase.
    constexpr float ContactOffset = 0.01f;
    int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        ColliderProxy* a = ProxyOf(m->getBody0());
        ColliderProxy* b = ProxyOf(m->getBody1());
        if (!a || !b || m->getNumContacts() == 0) continue;
        bool trigger = a->isTrigger || b->isTrigger;
        int deepest = -1;
        float depth = trigger ? 0.0f : ContactOffset;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            float d = float(m->getContactPoint(k).getDistance());
            if (d < depth) depth = d, deepest = k;
        }
        if (deepest < 0) continue;
        if (trigger) {
            contacts_.Touch(*a, *b, true, nullptr);
            continue;
        }
        const btManifoldPoint& cp = m->getContactPoint(deepest);
        ContactTracker::Contact c{FromBullet(cp.getPositionWorldOnB()), FromBullet(cp.m_normalWorldOnB),
                                  depth, VelocityOf(*a) - VelocityOf(*b)};
        contacts_.Touch(*a, *b, false, &c);
    }
}

void PhysicsWorld::AppendDebugLines(DebugLines& out) {
    Sync();
    for (auto& p : proxies_) p->world.AppendWireframe(out, p->isTrigger ? Color::Yellow() : Color::Green());
}

}  // namespace Engine
