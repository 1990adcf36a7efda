#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Text.h"

namespace UI::HUD {

/// A counter of the main menu that plays a floating "minus" particle with the amount taken away.
class Counter : public Engine::Behaviour {
    AQ_COMPONENT(Counter, Engine::Behaviour)
protected:
    Engine::Ref<Engine::Animator> _particleAnimator;  ///< the particle's animation
    Engine::Ref<Engine::Text> _particleText;
    AQ_FIELDS(_particleAnimator, _particleText)

public:
    static constexpr int SubtractAmount = Engine::Animator::StringToHash("SubtractAmount");

    /// Shows the amount (its sign included) on the particle and plays it.
    void SubtractAnimationParticle(int amountSubtracted);
    const Engine::Text* particleText() const { return _particleText.Get(); }
};

}  // namespace UI::HUD
