#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/ColliderShape.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

class Rigidbody;
struct ColliderProxy;

/// A shape of its object that takes part in the physics world while the component is enabled and its
/// object active. A trigger reports overlaps (OnTriggerEnter/Stay/Exit on the behaviours of both
/// objects) and blocks nothing; a solid blocks character bodies, rigid bodies and swept movers, and
/// reports OnCollisionEnter when a rigid body is involved. The object's layer and the layer matrix of
/// content/settings/physics.json decide which pairs meet. The shape follows the object's transform.
class Collider : public Behaviour {
    AQ_COMPONENT(Collider, Behaviour)
    bool _isTrigger = false;  ///< overlaps only; blocks nothing
    AQ_FIELDS(_isTrigger)

public:
    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    /// The enabled Rigidbody on the same object, if any.
    Rigidbody* attachedRigidbody() const;
    /// Axis-aligned world bounds of the shape at the transform's current pose.
    Bounds bounds() const;
    /// The shape placed at the transform's current pose.
    WorldShape worldShape() const;
    /// In the physics world now (enabled, object active).
    bool isRegistered() const { return proxy_ != nullptr; }

    /// The shape in local space; subclasses describe themselves.
    virtual ColliderShape shape() const = 0;

protected:
    Collider() = default;
    /// Subclasses call this after a shape field changed, so the world rebuilds the shape.
    void ShapeChanged();
    template <class T>
    void SetShapeField(T& field, const T& value) {
        field = value;
        ShapeChanged();
    }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    ColliderProxy* proxy_ = nullptr;
};

}  // namespace Engine
