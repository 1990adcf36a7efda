/*
 * Keeps a collider's entry in the physics world in step with the component: enabling registers it,
 * disabling removes it, and a shape or trigger change is passed on while a proxy exists.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

void Collider::OnEnable() {
    Physics::Current().world().Register(*this);
}

void Collider::OnDisable() {
    Physics::Current().world().Unregister(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (proxy_) Physics::Current().world().ShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The first active Rigidbody in component order wins, and the search runs again on each call.
    for (const auto& c : gameObject()->components())
        if (auto* rb = FastCast<Rigidbody>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

WorldShape Collider::worldShape() const {
    const Transform* t = transform();
    return WorldShape::Resolve(shape(), t->position(), t->rotation(), t->lossyScale());
}

Bounds Collider::bounds() const {
    return worldShape().bounds();
}

}  // namespace Engine
