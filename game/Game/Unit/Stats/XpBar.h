/*
 * Adds two animated states to the plain stats bar: FlashAnimation shows it full, and IdleAnimation
 * brings back the measured fill through the inherited UpdateBar; without an animator both change
 * the fill alone.
 */
#pragma once
#include "Game/Unit/Stats/StatsBar.h"
#include "engine/animation/Animator.h"

namespace Game::Unit::Stats {

/// The experience bar over a hero.
class XpBar : public StatsBar {
    AQ_COMPONENT(XpBar, StatsBar)
    Engine::Ref<Engine::Animator> _animator;
    AQ_FIELDS(_animator)

public:
    static constexpr int Idle = Engine::Animator::StringToHash("Idle");
    static constexpr int Flash = Engine::Animator::StringToHash("Flash");
    static constexpr float FullFillAmount = 1.0f;

    void FlashAnimation();
    void IdleAnimation(float currentValue, float maxValue);
};

}  // namespace Game::Unit::Stats
