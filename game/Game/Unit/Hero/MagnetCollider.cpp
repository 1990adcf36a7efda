/*
 * Sizes a hero's pickup sphere from its template radius, leaving it off until Enable.
 */
#include "Game/Unit/Hero/MagnetCollider.h"

#include "Game/Unit/Hero/Hero.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::MagnetCollider)

namespace Game::Unit::Hero {

void MagnetCollider::Awake() {
    if (auto* c = _collider.Get(); c && _baseRadius < 0) _baseRadius = c->radius();
}

void MagnetCollider::Initialize(float colliderModifier) {
    Engine::SphereCollider* c = _collider.Get();
    if (!c) return;
    // Covers a set-up that comes before Awake; -1 means not yet read.
    if (_baseRadius < 0) _baseRadius = c->radius();
    // Base 2 with modifier 0.5 gives 3, however often this runs.
    c->SetRadius(_baseRadius + _baseRadius * colliderModifier);
    c->SetEnabled(false);
}

void MagnetCollider::Enable() {
    if (auto* c = _collider.Get()) c->SetEnabled(true);
}

}  // namespace Game::Unit::Hero
