/*
 * Holds one hero's score and sends the ordinary changes through Set, which drops them after
 * disqualification and otherwise tells the listeners, even when the value is the same.
 */
#include "Game/Score/HeroScore.h"

#include <cmath>

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Score::HeroScore)

namespace Game::Score {

namespace {
// Falls linearly with distance: 25 of 100 metres with a full score of 500 gives 0.75 × 500 = 375.
// The floor rounds negative results down too, so −0.5 becomes −1.
int DistanceScore(float distance, int fullScore) {
    return int(std::floor((1.0f - distance / float(HeroScore::DistanceReference)) * float(fullScore)));
}
}  // namespace

void HeroScore::Initialize(int heroIndex) {
    _heroIndex = heroIndex;
    _score = 0;
    _isDisqualified = false;
}

void HeroScore::Set(int score) {
    // A dead hero's -1 must stay below every living hero, whatever arrives after its death.
    if (_isDisqualified) return;
    _score = score;
    if (OnScoreChanged.HasListeners()) OnScoreChanged.Invoke();
}

void HeroScore::UpdateScore(int newScore) {
    Set(newScore);
}
void HeroScore::AddScore(int scoreToAdd) {
    Set(_score + scoreToAdd);
}
void HeroScore::SetKeyScore() {
    Set(KeyScore);
}
void HeroScore::SetChestScore() {
    Set(KeyScore + ChestScore);
}
void HeroScore::UpdateKeyScoreByDistance(float distanceToKey) {
    Set(DistanceScore(distanceToKey, KeyScore));
}
void HeroScore::UpdateChestScoreByDistance(float distanceToChest) {
    Set(KeyScore + DistanceScore(distanceToChest, ChestScore));
}

// Writes the score directly because Set ignores changes once the flag is up. Score listeners run
// first, so a ranking is re-sorted before the death is announced.
void HeroScore::Disqualify() {
    _isDisqualified = true;
    _score = -1;
    if (OnScoreChanged.HasListeners()) OnScoreChanged.Invoke();
    if (OnHeroDisqualified.HasListeners()) OnHeroDisqualified.Invoke(_heroIndex);
}

}  // namespace Game::Score
