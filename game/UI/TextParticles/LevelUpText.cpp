/*
 * Fills a level-up text with its place, wording and colour; the caller switches it on afterwards,
 * which starts the animation.
 */
#include "UI/TextParticles/LevelUpText.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::TextParticles::LevelUpText)

namespace UI::TextParticles {

void LevelUpText::InitializeAttack(const Engine::Vector3& position) {
    Place(position, 1.5f, std::string("+") + LevelUpTextAttack, _color);
}

void LevelUpText::InitializeSpeed(const Engine::Vector3& position) {
    Place(position, 1.5f, std::string("+") + LevelUpTextSpeed, _color);
}

}  // namespace UI::TextParticles
