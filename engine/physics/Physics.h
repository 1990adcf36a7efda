#pragma once
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/DebugLine.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class PhysicsWorld;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// The physics world of every loaded scene, on Bullet. It steps in each fixed step after the
/// FixedUpdates: dynamic bodies move, colliders follow their transforms, and the contacts of the step
/// are delivered as calls on the behaviours of both objects (exits first, then enters, then stays).
///
/// Contact rules: a pair in which either side is a trigger overlaps (OnTriggerEnter once, OnTriggerStay
/// every step, OnTriggerExit when they part, or at once when either side is disabled, deactivated or
/// destroyed); a pair of solids in which either side has a Rigidbody reports OnCollisionEnter when it
/// starts touching. Colliders of one object never meet each other. A callback queued for an object that
/// an earlier callback of the same step deactivated or destroyed is dropped.
///
/// Queries see every collider at its transform's current pose, hit triggers unless told otherwise,
/// and never report a collider that contains the query's start point. A zero direction hits nothing.
class Physics final : public Subsystem {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit Physics(Runtime& runtime);
    ~Physics() override;
    /// The running world; throws when no Runtime exists.
    static Physics& Current();

    /// Every layer except "Ignore Raycast": the default mask of rays and casts.
    static LayerMask DefaultRaycastLayers();

    /// The nearest hit along the ray within `maxDistance`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers(),
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        LayerMask mask = DefaultRaycastLayers(),
                        QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider the ray meets, one hit each, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity,
                                              LayerMask mask = DefaultRaycastLayers(),
                                              QueryTriggers triggers = QueryTriggers::Collide);
    /// The same into `out` (cleared first), for per-frame callers that keep a list: allocates nothing
    /// once the list has held as many hits.
    static void RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& out,
                           float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers(),
                           QueryTriggers triggers = QueryTriggers::Collide);
    /// The nearest collider a sphere of `radius` meets when swept along the ray; colliders the sphere
    /// already overlaps at the start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers(),
                           QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider that overlaps the sphere, in the order they joined the world.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask mask = LayerMask::Everything(),
                                                QueryTriggers triggers = QueryTriggers::Collide);

    /// The layer matrix (loaded from content/settings/physics.json).
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
    /// Brings every collider to its transform's pose now (queries do this themselves).
    static void SyncTransforms();
    /// Swept spheres (continuous bodies, sliding spheres, SphereCast) meet boxes, spheres, capsules and
    /// the triangles of meshes in closed form, the default; off, every sweep goes through Bullet's iterative
    /// convex cast (tests compare the two).
    static void SetClosedFormSweeps(bool on);
    /// Wireframes of every collider in the world: solids green, triggers yellow.
    static void AppendDebugLines(DebugLines& out);
    /// Every collider in the world, in the order they joined it.
    static std::vector<Collider*> Colliders();

    void OnFixedStep() override;
    PhysicsWorld& world() { return *world_; }
    size_t colliderCount() const;

private:
    static inline Physics* current_ = nullptr;
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace Engine
