/*
 * Puts the text for the match's outcome on the banner, shows it and passes the end of its
 * animation on to listeners. Each outcome goes through the same private helper.
 */
#include "Game/Match/MatchEndPanel.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Match::MatchEndPanel)

namespace Game::Match {

void MatchEndPanel::ShowText(const std::string& text) {
    if (auto* label = _matchEndText.Get()) label->SetText(text);
    Show();
}

void MatchEndPanel::ShowTimeIsUp() {
    ShowText(_timeIsUp);
}

void MatchEndPanel::ShowYouDied() {
    ShowText(_youDied);
}

void MatchEndPanel::ShowQuestCompleted(bool isTutorial, bool isPlayer) {
    // The tutorial text wins whoever completed the quest.
    ShowText(isTutorial ? _tutorialQuestFinished : isPlayer ? _questCompletedByPlayer : _questCompletedByNpc);
}

void MatchEndPanel::OnMatchEndAnimationEnded() {
    if (OnAnimationEnded.HasListeners()) OnAnimationEnded();
}

}  // namespace Game::Match
