#pragma once
// Engine-internal: include only from engine/physics .cpp files (Bullet headers).
#include <btBulletCollisionCommon.h>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/CharacterBody.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/TriggerOverlapAlgorithm.h"

namespace Engine {

class Rigidbody;

/// The Bullet collision world behind Engine::Physics. Bullet only detects: it finds overlapping pairs,
/// their contact points, ray and sweep hits. Movement (bodies, character bodies, swept movers) and
/// the contact callbacks are ours, so every result reaches the game after the step, in a fixed order.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsSettings& settings() { return settings_; }
    /// Changes the layer matrix; pairs on the two layers are looked at again.
    void SetLayersMeet(int layerA, int layerB, bool meet);

    // Membership (called by the components).
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ShapeChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// A body's kind changed (kinematic, continuous): its object's colliders are looked at again.
    void BodyChanged(Rigidbody& body);
    /// Moves a body's object to `position` as its own motion: the next step sweeps it from where it was.
    void MoveBody(Rigidbody& body, const Vector3& position);

    /// One fixed step: bodies move, colliders follow their transforms, contacts are delivered.
    void Step(float dt);
    /// Colliders follow their transforms now (queries and moves call it).
    void Sync();

    // Queries.
    /// The nearest hit; allocates nothing.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                 QueryTriggers triggers, RaycastHit& hit);
    /// Every hit, nearest first, into `out` (cleared first; allocates nothing once `out` and the
    /// world's buffers have held as many hits).
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                    QueryTriggers triggers, std::vector<RaycastHit>& out);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                         QueryTriggers triggers);

    /// Spheres swept against every shape in closed form (the default), or all sweeps
    /// through Bullet's iterative convex cast.
    void SetClosedFormSweeps(bool on) { closedFormSweeps_ = on; }

    CollisionFlags MoveCharacter(CharacterBody& body, const Vector3& displacement);
    void AppendDebugLines(DebugLines& out);
    size_t colliderCount() const { return proxies_.size(); }
    const std::vector<std::unique_ptr<ColliderProxy>>& proxies() const { return proxies_; }

private:
    struct SweepHit {
        ColliderProxy* proxy = nullptr;
        float fraction = 0;
        Vector3 point{0.0f};
        Vector3 normal{0.0f};  // out of the hit collider
    };
    struct RawSweepHit {  // as a cast reports it, in the order it reports it
        ColliderProxy* proxy;
        float fraction;
        btVector3 point, normal;
        uint32_t order;
    };
    struct Recorded {  // a touch found by a move outside the step's detection
        ObjectId aId, bId;
        uint32_t aSerial, bSerial;
        bool trigger;
        ContactTracker::Contact contact;  // on b, normal toward a
    };

    bool PairWanted(const ColliderProxy& a, const ColliderProxy& b) const;
    void BuildShape(ColliderProxy& p, const Vector3& scale);
    /// How a collider came to where its transform is now: a teleport carries its sweep start along,
    /// the body's own motion leaves it behind to be swept.
    enum class Motion { Teleport, Body };
    void SyncProxy(ColliderProxy& p, bool force, Motion motion = Motion::Teleport);
    void SyncObject(GameObject* object, Motion motion = Motion::Teleport);
    void Rebroadphase(ColliderProxy& p);
    /// The proxy's broadphase bounds at its pose (a continuous mover's: over its path since the step).
    void UpdateBounds(ColliderProxy& p);
    /// Each continuous mover's sweep candidates, from the broadphase's pairs.
    void GatherSweepCandidates();
    void RefreshBody(GameObject* object);
    Rigidbody* BodyOf(GameObject* object) const;
    void Wake(ColliderProxy& p);
    btTransform PoseOf(const ColliderProxy& p) const;

    void IntegrateBodies(float dt);
    void SweepContinuous(ColliderProxy& p, float dt);
    /// Collide-and-slide of a convex proxy's shape from `start` by `displacement` against the solids it
    /// may not pass; returns where the shape ends. Blocking normals go to `normals`.
    Vector3 Slide(ColliderProxy& p, const Vector3& start, const Vector3& displacement, float skin,
                  const Vector3& velocity, std::vector<Vector3>& normals);
    /// The velocity of a collider's body (zero without one).
    static Vector3 VelocityOf(const ColliderProxy& p);
    /// Pushes the proxy's shape out of solids it overlaps; returns the shape's new centre.
    Vector3 Depenetrate(ColliderProxy& p);
    /// Whether `other` stops `mover` (solid against solid, layers meeting, another object).
    bool Blocks(const ColliderProxy& mover, const ColliderProxy& other) const;
    /// Every hit of the proxy's shape swept from `from` to `to` against the proxies `accept` takes,
    /// nearest first, into `out` (cleared first); normals point out of the hit collider toward the mover.
    /// The candidates are what the broadphase finds along the way, or `candidates` when given.
    void Sweep(ColliderProxy& p, const btTransform& from, const btTransform& to,
               const std::function<bool(const ColliderProxy&)>& accept, std::vector<SweepHit>& out,
               std::span<ColliderProxy* const> candidates = {}, bool givenCandidates = false);
    /// Bullet's broadphase tree test: every entry whose bounds, grown by aabbMin..aabbMax, the segment
    /// from..to crosses goes to `cb`. The tree walk's stack is kept here (Bullet's broadphase makes and
    /// frees one per call).
    void WalkBroadphase(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& cb,
                        const btVector3& aabbMin, const btVector3& aabbMax);
    /// A sphere's sweep against the triangles of a mesh proxy near its path, into sweepRaw_.
    void SweepTriangles(ColliderProxy& mesh, const Vector3& start, const Vector3& motion, float radius);
    void Record(ColliderProxy& mover, ColliderProxy& other, bool trigger, const ContactTracker::Contact& c);
    void GatherContacts();
    /// Ray length that reaches past every collider (Bullet loses precision on huge rays).
    float ClampRayLength(const Vector3& origin, float maxDistance) const;

    PhysicsSettings settings_;
    TriggerOverlapAlgorithm::CreateFunc
        triggerFuncs_[TriggerOverlapAlgorithm::FuncCount];  ///< outlive the dispatcher that points at them
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionWorld> world_;

    std::vector<std::unique_ptr<ColliderProxy>> proxies_;
    /// Proxies that left the world, by shape kind, for the next colliders that join it.
    static constexpr size_t MaxSpareProxies = 512;
    std::array<std::vector<std::unique_ptr<ColliderProxy>>, 4> spare_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Recorded> recorded_;
    // Buffers kept between sweeps so that moves allocate nothing once warm. A caller borrows
    // sweepHits_ by swapping it out, so a nested caller would only make its own.
    std::vector<RawSweepHit> sweepRaw_;
    std::vector<SweepHit> sweepHits_;
    std::vector<ColliderProxy*> candidates_;  ///< every continuous mover's sweep candidates, in runs
    btAlignedObjectArray<const btDbvtNode*> walkStack_;
    bool walking_ = false;
    bool closedFormSweeps_ = true;
    ContactTracker contacts_;
    uint32_t nextSerial_ = 1;
    uint64_t syncedTransformChanges_ = ~0ull;
};

}  // namespace Engine
