#pragma once
#include <vector>

#include "Game/Score/HeroScoreRow.h"
#include "UI/Panel.h"

namespace Game::Score {

/// The in-match score board: one row per hero of the roster (row i named after hero i), listed by rank.
class ScorePanel : public UI::Panel {
    AQ_COMPONENT(ScorePanel, UI::Panel)
    std::vector<Engine::Ref<HeroScoreRow>> _heroScoreRows;  ///< indexed by hero index
    AQ_FIELDS(_heroScoreRows)

public:
    static ScorePanel* Instance() { return instance_.Get(); }
    void Awake() override;
    void OnDestroy() override;

    /// Names the rows after the roster and follows the score manager.
    void Initialize();
    /// Every living row shows its hero's score, and the rows stand in rank order.
    void UpdateScoreRows();

    HeroScoreRow* Row(int heroIndex) const;

private:
    void ScoreManager_OnScoreChanged() { UpdateScoreRows(); }
    void ScoreManager_OnHeroDisqualified(int heroIndex);
    void Unsubscribe();

    static inline Engine::Ref<ScorePanel> instance_;
};

}  // namespace Game::Score
