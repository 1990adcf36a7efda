/*
 * Describes an upright capsule and moves it on request: Move leaves the sliding to the physics
 * world, while the setters change the shape through SetShapeField.
 */
#include "engine/physics/CharacterBody.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Engine::CharacterBody)

namespace Engine {

CharacterBody::CharacterBody(const CharacterBodyDef& def)
    : _center(def.center),
      _radius(std::max(0.0f, def.radius)),
      _height(std::max(0.0f, def.height)),
      _skinWidth(std::max(0.0f, def.skinWidth)) {}

CollisionFlags CharacterBody::Move(const Vector3& displacement) {
    // The result is kept so collisionFlags() can answer until the next Move replaces it.
    flags_ = Physics::Current().world().MoveCharacter(*this, displacement);
    return flags_;
}

void CharacterBody::SetCenter(const Vector3& value) {
    SetShapeField(_center, value);
}

void CharacterBody::SetRadius(float value) {
    SetShapeField(_radius, std::max(0.0f, value));
}

void CharacterBody::SetHeight(float value) {
    SetShapeField(_height, std::max(0.0f, value));
}

ColliderShape CharacterBody::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.center = _center;
    s.radius = _radius;
    s.height = _height;
    // Fixed to the y axis, so the capsule stands along the object's own up. The skin width is not
    // part of the shape.
    s.direction = 1;
    return s;
}

}  // namespace Engine
