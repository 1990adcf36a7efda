#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two solids touch, seen from the receiving collider.
struct ContactPoint {
    Vector3 point{0.0f};   ///< on the other collider's surface
    Vector3 normal{0.0f};  ///< out of the other collider, toward the receiver
    float separation = 0;  ///< negative while the two interpenetrate
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What OnCollisionEnter receives: the other collider and the contacts, deepest first.
struct Collision {
    Collider* collider = nullptr;  ///< the other side
    Vector3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    int contactCount() const { return int(contacts.size()); }
    /// The contact at `index` (0 is the first, deepest contact).
    const ContactPoint& GetContact(int index) const { return contacts.at(size_t(index)); }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace Engine
