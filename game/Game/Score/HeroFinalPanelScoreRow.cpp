/*
 * Recolours the two background images of a ranking line, skipping an image that is not set, while
 * the name and score come from the base row.
 */
#include "Game/Score/HeroFinalPanelScoreRow.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Score::HeroFinalPanelScoreRow)

namespace Game::Score {

void HeroFinalPanelScoreRow::UpdateColor(const Engine::Color& newRankBackgroundColor,
                                         const Engine::Color& newBackgroundColor) {
    if (auto* image = _rankBackground.Get()) image->SetColor(newRankBackgroundColor);
    if (auto* image = _background.Get()) image->SetColor(newBackgroundColor);
}

}  // namespace Game::Score
