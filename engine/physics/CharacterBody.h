#pragma once
#include <cstdint>

#include "engine/physics/Collider.h"

namespace Engine {

/// Definition for creating a character body from code.
struct CharacterBodyDef {
    Vector3 center{0.0f, 1.0f, 0.0f};  ///< capsule centre from the object's origin, local units
    float radius = 0.5f;               ///< local units [Limit: > 0]
    float height = 2.0f;               ///< total capsule height, local units [Limit: >= 2 * radius]
    float skinWidth = 0.02f;           ///< gap kept to solids after a move, world units [Limit: >= 0]
};

/// Which sides of the capsule met a solid during the last Move.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) | uint8_t(b));
}
inline bool HasFlag(CollisionFlags flags, CollisionFlags f) {
    return (uint8_t(flags) & uint8_t(f)) != 0;
}

/// An upright capsule that walks by displacements: Move slides it along the solids it runs into (walls,
/// other bodies; the layer matrix decides which) and never applies gravity. It is itself a collider,
/// so it overlaps triggers like any other.
class CharacterBody final : public Collider {
    AQ_COMPONENT(CharacterBody, Collider)
    Vector3 _center{0.0f};     ///< capsule centre from the object's origin, local units
    float _radius = 0.5f;      ///< local units
    float _height = 2.0f;      ///< total height with both caps, local units
    float _skinWidth = 0.02f;  ///< gap kept to solids after a move, world units
    AQ_FIELDS(_center, _radius, _height, _skinWidth)

public:
    CharacterBody() = default;
    explicit CharacterBody(const CharacterBodyDef& def);

    /// Moves the object by `displacement` (world units), sliding along solids; returns what it met.
    CollisionFlags Move(const Vector3& displacement);
    CollisionFlags collisionFlags() const { return flags_; }

    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float value) { _skinWidth = value < 0 ? 0 : value; }
    ColliderShape shape() const override;

private:
    CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace Engine
