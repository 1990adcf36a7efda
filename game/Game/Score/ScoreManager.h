#pragma once
#include <vector>

#include "Game/Score/HeroScore.h"
#include "engine/core/Ref.h"

namespace Game::Unit::Hero {
class Hero;
}

namespace Game::Score {

/// The arena's live ranking: the heroes' scores kept sorted, highest first (a hero's rank is its place,
/// 0 the first), re-sorted stably on every change, so equal scores keep the order they had (hero index
/// order at the start). While tracking it also scores every frame each living hero's distance to its
/// own key or chest during a key-and-chest quest. StopCounting freezes the ranking.
class ScoreManager : public Engine::Behaviour {
    AQ_COMPONENT(ScoreManager, Engine::Behaviour)
public:
    /// After every re-sort.
    Engine::Event<> OnScoreChanged;
    /// Relayed from the heroes' scores.
    Engine::Event<int> OnHeroDisqualified;

    static ScoreManager* Instance() { return instance_.Get(); }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Keeps the roster (index = hero index); the first ranking is by hero index.
    void Initialize(const std::vector<Engine::Ref<Unit::Hero::Hero>>& heroes);
    /// The per-frame distance scoring on.
    void StartScoreTracking();
    /// The ranking is frozen: score changes no longer re-sort it or raise the manager's events. The
    /// distance scoring is left as it is.
    void StopCounting();

    /// The hero's place in the ranking (0 the first); -1 when it is not ranked.
    int RankByHero(int heroIndex) const;
    /// The hero's live score; -1 when it is not ranked.
    int ScoreByHero(int heroIndex) const;
    /// The hero's score as it stood when the ranking froze (the live one before that), so that it agrees
    /// with RankByHero; -1 when it is not ranked.
    int FinalScoreByHero(int heroIndex) const;
    /// Highest first.
    const std::vector<Engine::Ref<HeroScore>>& HeroScores() const { return _heroScores; }
    /// More than one ranked hero is not disqualified.
    bool AreMultipleHeroesAlive() const;
    bool IsTracking() const { return _isEnabled; }

private:
    void HeroScore_OnScoreChanged();
    void HeroScore_OnHeroDisqualified(int heroIndex);

    std::vector<Engine::Ref<Unit::Hero::Hero>> _heroes;
    std::vector<Engine::Ref<HeroScore>> _heroScores;
    std::vector<int> _finalScores;  ///< by place in _heroScores, taken by StopCounting
    bool _isEnabled = false;
    static inline Engine::Ref<ScoreManager> instance_;
};

}  // namespace Game::Score
