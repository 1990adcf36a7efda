#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Hero {

class Hero;

/// The trigger sphere within which collectibles fly to the hero. It is off until the hero's actions
/// are enabled, and its radius grows by the hero's magnet fraction.
class MagnetCollider : public Engine::Behaviour {
    AQ_COMPONENT(MagnetCollider, Engine::Behaviour)
    Engine::Ref<Hero> _hero;  ///< the hero it belongs to
    Engine::Ref<Engine::SphereCollider> _collider;
    AQ_FIELDS(_hero, _collider)

public:
    void Awake() override;
    /// Radius := base radius × (1 + colliderModifier); the collider is switched off.
    void Initialize(float colliderModifier);
    /// The collider is switched on.
    void Enable();
    Hero* GetHero() const { return _hero.Get(); }
    Engine::SphereCollider* collider() const { return _collider.Get(); }

private:
    float _baseRadius = -1;  // the template's radius, so that a second set-up does not grow it again
};

}  // namespace Game::Unit::Hero
