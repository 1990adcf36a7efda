#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

/// Definition for creating a box collider from code.
struct BoxColliderDef {
    Vector3 center{0.0f};  ///< offset from the object's origin, local units
    Vector3 size{1.0f};    ///< full edge lengths, local units
    bool isTrigger = false;
};

/// An oriented box.
class BoxCollider final : public Collider {
    AQ_COMPONENT(BoxCollider, Collider)
    Vector3 _center{0.0f};  ///< offset from the object's origin, local units
    Vector3 _size{1.0f};    ///< full edge lengths, local units
    AQ_FIELDS(_center, _size)

public:
    BoxCollider() = default;
    explicit BoxCollider(const BoxColliderDef& def);

    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);
    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& value);
    ColliderShape shape() const override;
};

}  // namespace Engine
