/*
 * Keeps a capsule's measures within range on construction and in the setters, which write through
 * SetShapeField, and hands them over as a ColliderShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Engine::CapsuleCollider)

namespace Engine {

// Negative radius and height become 0. The direction is clamped to an axis number: -1 becomes 0
// (x) and 5 becomes 2 (z).
CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def)
    : _center(def.center),
      _radius(std::max(0.0f, def.radius)),
      _height(std::max(0.0f, def.height)),
      _direction(std::clamp(def.direction, 0, 2)) {
    SetIsTrigger(def.isTrigger);
}

void CapsuleCollider::SetCenter(const Vector3& value) {
    SetShapeField(_center, value);
}

void CapsuleCollider::SetRadius(float value) {
    SetShapeField(_radius, std::max(0.0f, value));
}

void CapsuleCollider::SetHeight(float value) {
    SetShapeField(_height, std::max(0.0f, value));
}

void CapsuleCollider::SetDirection(int axis) {
    SetShapeField(_direction, std::clamp(axis, 0, 2));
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
