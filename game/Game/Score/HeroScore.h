#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Game::Score {

/// A hero's live match score: the distance to its key and then its chest during a key-and-chest
/// quest, the counted units during a coin, soul or kill quest, and -1 once the hero has died. A
/// disqualified hero keeps its -1: later changes (a quest icon that lands after the death) are ignored.
class HeroScore : public Engine::Behaviour {
    AQ_COMPONENT(HeroScore, Engine::Behaviour)
public:
    static constexpr int KeyScore = 500;
    static constexpr int ChestScore = 500;
    static constexpr int DistanceReference = 100;  ///< metres at which a distance score reaches 0

    /// After every change of the score.
    Engine::Event<> OnScoreChanged;
    Engine::Event<int> OnHeroDisqualified;

    /// Score 0, not disqualified (the hero's own set-up).
    void Initialize(int heroIndex);
    void UpdateScore(int newScore);
    void AddScore(int scoreToAdd);
    /// KeyScore (500).
    void SetKeyScore();
    /// KeyScore + ChestScore (1000).
    void SetChestScore();
    /// ⌊(1 − d / DistanceReference) × KeyScore⌋; below 0 beyond DistanceReference.
    void UpdateKeyScoreByDistance(float distanceToKey);
    /// KeyScore + ⌊(1 − d / DistanceReference) × ChestScore⌋.
    void UpdateChestScoreByDistance(float distanceToChest);
    /// Score −1 for good, then OnHeroDisqualified.
    void Disqualify();

    int Score() const { return _score; }
    int HeroIndex() const { return _heroIndex; }
    bool IsDisqualified() const { return _isDisqualified; }

private:
    void Set(int score);

    int _score = 0;
    int _heroIndex = 0;
    bool _isDisqualified = false;
};

}  // namespace Game::Score
