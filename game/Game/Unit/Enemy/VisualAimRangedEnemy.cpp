/*
 * Switches the aim indicator's object on and off; an enemy without one ignores both calls.
 */
#include "Game/Unit/Enemy/VisualAimRangedEnemy.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Enemy::VisualAimRangedEnemy)

namespace Game::Unit::Enemy {

void VisualAimRangedEnemy::ShowAimVisual() {
    if (auto* v = _aimVisual.Get()) v->SetActive(true);
}

void VisualAimRangedEnemy::HideAimVisual() {
    if (auto* v = _aimVisual.Get()) v->SetActive(false);
}

}  // namespace Game::Unit::Enemy
