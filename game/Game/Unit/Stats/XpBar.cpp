/*
 * Switches the experience bar between a full, flashing state and its ordinary fill, with one
 * animator trigger for each.
 */
#include "Game/Unit/Stats/XpBar.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Stats::XpBar)

namespace Game::Unit::Stats {

void XpBar::FlashAnimation() {
    if (auto* f = filler()) f->SetFillAmount(FullFillAmount);
    if (auto* a = _animator.Get()) a->SetTrigger(Flash);
}

void XpBar::IdleAnimation(float currentValue, float maxValue) {
    UpdateBar(currentValue, maxValue);
    if (auto* a = _animator.Get()) {
        // A flash trigger not yet consumed could otherwise fire after the return to idle.
        a->ResetTrigger(Flash);
        a->SetTrigger(Idle);
    }
}

}  // namespace Game::Unit::Stats
