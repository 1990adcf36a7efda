/*
 * Writes a hero's level into a text label as a decimal number.
 */
#include "Game/Unit/Hero/LevelBox.h"

#include <string>

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::LevelBox)

namespace Game::Unit::Hero {

void LevelBox::Initialize(int level) {
    // Set before activation, so the label does not appear with an old number.
    UpdateLevel(level);
    gameObject()->SetActive(true);
}

void LevelBox::UpdateLevel(int level) {
    if (auto* text = _levelText.Get()) text->SetText(std::to_string(level));
}

}  // namespace Game::Unit::Hero
