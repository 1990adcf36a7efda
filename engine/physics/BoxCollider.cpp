/*
 * Keeps a box's centre and edge lengths, changes them through SetShapeField and hands them over as
 * a ColliderShape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Engine::BoxCollider)

namespace Engine {

// Negative edges are mirrored, as in SetSize: (-2, 1, 1) is stored as (2, 1, 1).
BoxCollider::BoxCollider(const BoxColliderDef& def) : _center(def.center), _size(glm::abs(def.size)) {
    SetIsTrigger(def.isTrigger);
}

void BoxCollider::SetCenter(const Vector3& value) {
    SetShapeField(_center, value);
}

void BoxCollider::SetSize(const Vector3& value) {
    SetShapeField(_size, glm::abs(value));
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.center = _center;
    s.size = _size;
    return s;
}

}  // namespace Engine
