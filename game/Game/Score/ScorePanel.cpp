/*
 * Shows the ranking on the score board. Initialize names the rows and subscribes to the score
 * manager, so the heroes and that manager should be in place by then. Each re-sort then refreshes
 * the texts and the order of the rows, and a death switches its row to the death look.
 */
#include "Game/Score/ScorePanel.h"

#include "Game/Score/ScoreManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Score::ScorePanel)

namespace Game::Score {

void ScorePanel::Awake() {
    instance_ = this;
}

void ScorePanel::OnDestroy() {
    Unsubscribe();
}

void ScorePanel::Unsubscribe() {
    if (ScoreManager* scores = ScoreManager::Instance()) {
        scores->OnScoreChanged.Remove(this, &ScorePanel::ScoreManager_OnScoreChanged);
        scores->OnHeroDisqualified.Remove(this, &ScorePanel::ScoreManager_OnHeroDisqualified);
    }
}

HeroScoreRow* ScorePanel::Row(int heroIndex) const {
    if (heroIndex < 0 || heroIndex >= int(_heroScoreRows.size())) return nullptr;
    return _heroScoreRows[size_t(heroIndex)].Get();
}

void ScorePanel::Initialize() {
    auto* heroes = Unit::Hero::HeroManager::Instance();
    for (size_t i = 0; i < _heroScoreRows.size(); ++i) {
        HeroScoreRow* row = _heroScoreRows[i].Get();
        if (!row) continue;
        Unit::Hero::Hero* hero = heroes ? heroes->GetHero(int(i)) : nullptr;
        row->Initialize(hero ? hero->Name() : std::string());
    }
    // Drops the handlers of an earlier set-up first, so a repeated Initialize does not leave them
    // doubled.
    Unsubscribe();
    if (ScoreManager* scores = ScoreManager::Instance()) {
        scores->OnScoreChanged.Add(this, &ScorePanel::ScoreManager_OnScoreChanged);
        scores->OnHeroDisqualified.Add(this, &ScorePanel::ScoreManager_OnHeroDisqualified);
    }
}

void ScorePanel::UpdateScoreRows() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores) return;
    const auto& ranking = scores->HeroScores();
    for (size_t place = 0; place < ranking.size(); ++place) {
        const HeroScore* score = ranking[place].Get();
        // Rows are found by hero index but placed by rank: with heroes 2, 0, 1 in ranking order,
        // row 2 goes to place 0, row 0 to place 1 and row 1 to place 2.
        HeroScoreRow* row = score ? Row(score->HeroIndex()) : nullptr;
        if (!row) continue;
        // A dead hero's row still moves with the ranking, but its text stays empty instead of
        // showing -1.
        if (!row->IsDisqualified()) row->UpdateScore(score->Score());
        row->transform()->SetSiblingIndex(int(place));
    }
}

void ScorePanel::ScoreManager_OnHeroDisqualified(int heroIndex) {
    if (HeroScoreRow* row = Row(heroIndex)) row->Disqualify();
}

}  // namespace Game::Score
