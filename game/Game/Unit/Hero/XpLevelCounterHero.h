#pragma once
#include "Game/Unit/Hero/XpLevelCounterBase.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"

namespace Game::Unit::Hero {

/// A hero's counter: each level gained also plays the level-up particles (restarted once per level).
class XpLevelCounterHero : public XpLevelCounterBase {
    AQ_COMPONENT(XpLevelCounterHero, XpLevelCounterBase)
    Engine::Ref<Engine::ParticleSystem> _levelUpParticles;
    AQ_FIELDS(_levelUpParticles)

public:
    void LevelUp() override;
};

}  // namespace Game::Unit::Hero
