#include "engine/physics/Rigidbody.h"

#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Engine::Rigidbody)

namespace Engine {

Rigidbody::Rigidbody(const RigidbodyDef& def)
    : _isKinematic(def.isKinematic),
      _useGravity(def.useGravity),
      _collisionDetection(def.collisionDetection) {}

void Rigidbody::OnEnable() {
    Physics::Current().world().AddBody(*this);
}

void Rigidbody::OnDisable() {
    Physics::Current().world().RemoveBody(*this);
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (Math::IsFinite(value)) velocity_ = value;
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (isActiveAndEnabled())
        Physics::Current().world().MoveBody(*this, position);
    else
        transform()->SetPosition(position);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (_isKinematic == value) return;
    _isKinematic = value;
    if (isActiveAndEnabled()) Physics::Current().world().BodyChanged(*this);
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
    if (_collisionDetection == mode) return;
    _collisionDetection = mode;
    if (isActiveAndEnabled()) Physics::Current().world().BodyChanged(*this);
}

}  // namespace Engine
