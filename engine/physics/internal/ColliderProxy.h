#pragma once
// Engine-internal: include only from engine/physics .cpp files (Bullet headers).
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/physics/ColliderShape.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

inline btVector3 ToBullet(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vector3 FromBullet(const btVector3& v) {
    return Vector3(float(v.x()), float(v.y()), float(v.z()));
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

/// A collider's presence in the Bullet world, alive from OnEnable to OnDisable.
struct ColliderProxy {
    Collider* collider = nullptr;
    ObjectId colliderId;
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    /// Registration order; orders contacts and queries deterministically. Never reused.
    uint32_t serial = 0;
    size_t index = 0;  ///< slot in PhysicsWorld::proxies_

    btCollisionObject body;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> meshShape;  ///< the unscaled triangle tree under a scaled mesh shape
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;

    WorldShape world;            ///< the shape at the last synced pose
    uint64_t syncedVersion = 0;  ///< transform changeVersion at the last sync
    Vector3 syncedScale{0.0f};
    int layer = 0;
    bool isTrigger = false;
    bool shapeDirty = true;
    Rigidbody* rigidbody = nullptr;  ///< a body of the world on the same object
    bool continuous = false;
    /// Moved (or joined) since the last step: Bullet refreshes its pairs in the next step.
    bool awake = true;
    /// Where a continuous sweep starts: the shape's centre at the end of the last step (or where it
    /// joined the world), carried along by every teleport since, so that only the body's own motion
    /// (its velocity, MovePosition) is swept and a transform write is not.
    btVector3 sweepStart{0, 0, 0};
    /// A continuous mover's broadphase pairs at the step's sweeps (its bounds cover the whole path):
    /// where they start in PhysicsWorld's candidate list, and how many.
    uint32_t candidatesBegin = 0, candidatesCount = 0;

    bool isConvex() const { return world.kind != ShapeKind::Mesh; }
    bool isSolid() const { return !isTrigger; }
};

inline ColliderProxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

}  // namespace Engine
