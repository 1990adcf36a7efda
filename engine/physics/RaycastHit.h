#pragma once
#include "engine/core/Math.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One hit of a ray or sphere cast.
struct RaycastHit {
    Vector3 point{0.0f};   ///< where the ray (or the swept sphere) met the surface
    Vector3 normal{0.0f};  ///< surface normal there, pointing back toward the caster
    float distance = 0;    ///< along the ray from its origin
    Collider* collider = nullptr;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace Engine
