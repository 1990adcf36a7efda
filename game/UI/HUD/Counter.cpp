/*
 * Writes the amount on the particle before triggering its animation; a missing text or animator
 * skips only its own step.
 */
#include "UI/HUD/Counter.h"

#include "engine/core/Format.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::HUD::Counter)

namespace UI::HUD {

void Counter::SubtractAnimationParticle(int amountSubtracted) {
    if (auto* text = _particleText.Get()) text->SetText(Engine::Format("{0}", amountSubtracted));
    if (auto* animator = _particleAnimator.Get()) animator->SetTrigger(SubtractAmount);
}

}  // namespace UI::HUD
