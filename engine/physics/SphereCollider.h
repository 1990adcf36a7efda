#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

/// Definition for creating a sphere collider from code.
struct SphereColliderDef {
    Vector3 center{0.0f};  ///< offset from the object's origin, local units
    float radius = 0.5f;   ///< local units [Limit: >= 0]
    bool isTrigger = false;
};

/// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
    AQ_COMPONENT(SphereCollider, Collider)
    Vector3 _center{0.0f};  ///< offset from the object's origin, local units
    float _radius = 0.5f;   ///< local units
    AQ_FIELDS(_center, _radius)

public:
    SphereCollider() = default;
    explicit SphereCollider(const SphereColliderDef& def);

    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);
    float radius() const { return _radius; }
    void SetRadius(float value);
    ColliderShape shape() const override;
};

}  // namespace Engine
