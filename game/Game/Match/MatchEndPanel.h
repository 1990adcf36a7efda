#pragma once
#include <string>

#include "UI/Panel.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Game::Match {

/// The end banner of a match with one of its five texts; the end of its animation is the match
/// display's cue for the rewards panel (or, in the tutorial, for the next arena).
class MatchEndPanel : public UI::Panel {
    AQ_COMPONENT(MatchEndPanel, UI::Panel)
    Engine::Ref<Engine::Text> _matchEndText;
    std::string _timeIsUp;
    std::string _youDied;
    std::string _tutorialQuestFinished;
    std::string _questCompletedByPlayer;
    std::string _questCompletedByNpc;
    AQ_FIELDS(_matchEndText, _timeIsUp, _youDied, _tutorialQuestFinished, _questCompletedByPlayer,
              _questCompletedByNpc)
    AQ_METHODS(OnMatchEndAnimationEnded)

public:
    Engine::Event<> OnAnimationEnded;

    void ShowTimeIsUp();
    void ShowYouDied();
    void ShowQuestCompleted(bool isTutorial, bool isPlayer);
    /// The banner animation's end event.
    void OnMatchEndAnimationEnded();

    const Engine::Text* matchEndText() const { return _matchEndText.Get(); }

private:
    void ShowText(const std::string& text);
};

}  // namespace Game::Match
