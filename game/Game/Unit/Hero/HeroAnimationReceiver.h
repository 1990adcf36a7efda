#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Hero {

/// Sits next to the hero's animator and relays the end of its die animation.
class HeroAnimationReceiver : public Engine::Behaviour {
    AQ_COMPONENT(HeroAnimationReceiver, Engine::Behaviour)
    AQ_METHODS(HeroDieAnimationEnd)

public:
    Engine::Event<> OnHeroDieAnimationFinished;

    /// The die animation's end event.
    void HeroDieAnimationEnd() {
        if (OnHeroDieAnimationFinished.HasListeners()) OnHeroDieAnimationFinished.Invoke();
    }
};

}  // namespace Game::Unit::Hero
