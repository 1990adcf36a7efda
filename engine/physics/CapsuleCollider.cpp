#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Engine::CapsuleCollider)

namespace Engine {

CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def)
    : _center(def.center),
      _radius(std::max(0.0f, def.radius)),
      _height(std::max(0.0f, def.height)),
      _direction(std::clamp(def.direction, 0, 2)) {
    SetIsTrigger(def.isTrigger);
}

void CapsuleCollider::SetCenter(const Vector3& value) {
    _center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    _radius = std::max(0.0f, value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    _height = std::max(0.0f, value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.center = _center;
    s.radius = _radius;
    s.height = _height;
    s.direction = _direction;
    return s;
}

}  // namespace Engine
