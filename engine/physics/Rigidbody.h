#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

AQ_ENUM(CollisionDetectionMode, int, Discrete = 0, Continuous = 1)

/// Definition for creating a rigid body from code.
struct RigidbodyDef {
    bool isKinematic = false;  ///< moved only by its transform; velocity and gravity do nothing
    bool useGravity = true;
    /// Continuous: every fixed step sweeps the object's convex colliders along the body's own motion
    /// since the step before (its velocity, MovePosition; from where it joined the world on its first
    /// step), so a fast mover meets the walls and triggers it would otherwise pass between two steps.
    /// A transform write is a teleport and is not swept.
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
};

/// Makes the colliders of its object a body. A dynamic body moves by its velocity (and gravity) every
/// fixed step; its solid colliders slide along solids they run into and report OnCollisionEnter. A
/// kinematic body follows its transform, or MovePosition. Either kind, unlike a plain collider, meets
/// other solids with OnCollisionEnter. There is no rotation dynamics: the game's bodies are items and
/// projectiles.
class Rigidbody final : public Behaviour {
    AQ_COMPONENT(Rigidbody, Behaviour)
    bool _isKinematic = false;  ///< moved only by its transform
    bool _useGravity = true;    ///< gravity of content/settings/physics.json while dynamic
    CollisionDetectionMode _collisionDetection = CollisionDetectionMode::Discrete;
    AQ_FIELDS(_isKinematic, _useGravity, _collisionDetection)

public:
    Rigidbody() = default;
    explicit Rigidbody(const RigidbodyDef& def);

    void OnEnable() override;
    void OnDisable() override;

    /// World units per second. Setting it on a kinematic body is kept but moves nothing.
    const Vector3& velocity() const { return velocity_; }
    void SetVelocity(const Vector3& value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value) { _useGravity = value; }
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);
    CollisionDetectionMode collisionDetection() const { return _collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode mode);
    /// Moves the object to `position` now, as the body's own motion: a continuous body is swept from
    /// where it was to there at the next step, where a transform write would teleport it. Off the
    /// world (disabled, inactive) it is a plain transform write.
    void MovePosition(const Vector3& position);

private:
    friend class PhysicsWorld;
    Vector3 velocity_{0.0f};
};

}  // namespace Engine
