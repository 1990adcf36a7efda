/*
 * Wraps the base level-up so that the hero's particles, if set, start after it.
 */
#include "Game/Unit/Hero/XpLevelCounterHero.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::XpLevelCounterHero)

namespace Game::Unit::Hero {

void XpLevelCounterHero::LevelUp() {
    // Without this test the particles would also play when the base leaves the level unchanged.
    if (IsAtTopLevel()) return;
    XpLevelCounterBase::LevelUp();
    if (auto* particles = _levelUpParticles.Get()) {
        particles->gameObject()->SetActive(true);
        particles->Play();
    }
}

}  // namespace Game::Unit::Hero
