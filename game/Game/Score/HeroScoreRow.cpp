/*
 * Writes a hero's name and score into the row's texts and switches the death overlay, passing over
 * any element that is not set.
 */
#include "Game/Score/HeroScoreRow.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Score::HeroScoreRow)

namespace Game::Score {

void HeroScoreRow::Initialize(const std::string& heroName) {
    _isDisqualified = false;
    if (auto* t = _nameText.Get()) t->SetText(heroName);
    if (auto* t = _scoreText.Get()) t->SetText(InitialScore);
    if (auto* overlay = _deathOverlay.Get()) overlay->SetActive(false);
}

// Does not check for disqualification, so the caller must, or a number would replace the dead
// hero's empty score.
void HeroScoreRow::UpdateScore(int newScore) {
    if (auto* t = _scoreText.Get()) t->SetText(std::to_string(newScore));
}

void HeroScoreRow::Disqualify() {
    _isDisqualified = true;
    if (auto* t = _scoreText.Get()) t->SetText(DisqualifiedScore);
    if (auto* overlay = _deathOverlay.Get()) overlay->SetActive(true);
}

}  // namespace Game::Score
