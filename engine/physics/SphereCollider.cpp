#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Engine::SphereCollider)

namespace Engine {

SphereCollider::SphereCollider(const SphereColliderDef& def)
    : _center(def.center), _radius(std::max(0.0f, def.radius)) {
    SetIsTrigger(def.isTrigger);
}

void SphereCollider::SetCenter(const Vector3& value) {
    SetShapeField(_center, value);
}

void SphereCollider::SetRadius(float value) {
    SetShapeField(_radius, std::max(0.0f, value));
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.center = _center;
    s.radius = _radius;
    return s;
}

}  // namespace Engine
