#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

/// Definition for creating a capsule collider from code.
struct CapsuleColliderDef {
    Vector3 center{0.0f};  ///< offset from the object's origin, local units
    float radius = 0.5f;   ///< local units [Limit: >= 0]
    float height = 2.0f;   ///< total height with both caps, local units [Limit: >= 2 * radius]
    int direction = 1;     ///< axis: 0 x, 1 y, 2 z
    bool isTrigger = false;
};

/// A capsule along one local axis.
class CapsuleCollider final : public Collider {
    AQ_COMPONENT(CapsuleCollider, Collider)
    Vector3 _center{0.0f};  ///< offset from the object's origin, local units
    float _radius = 0.5f;   ///< local units
    float _height = 2.0f;   ///< total height with both caps, local units
    int _direction = 1;     ///< axis: 0 x, 1 y, 2 z
    AQ_FIELDS(_center, _radius, _height, _direction)

public:
    CapsuleCollider() = default;
    explicit CapsuleCollider(const CapsuleColliderDef& def);

    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    int direction() const { return _direction; }
    void SetDirection(int axis);
    ColliderShape shape() const override;
};

}  // namespace Engine
