#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Text.h"

/// The game master's speech bubble of the match start sequence, which carries the quest's description.
class GameMasterHintPanel : public Engine::Behaviour {
    AQ_COMPONENT(GameMasterHintPanel, Engine::Behaviour)
    Engine::Ref<Engine::Text> _gameMasterBubbleText;
    Engine::Ref<Engine::Animator> _gameMasterAnimator;  ///< the game master, with the trigger "Appear"
    AQ_FIELDS(_gameMasterBubbleText, _gameMasterAnimator)

public:
    static constexpr int MentorAppear = Engine::Animator::StringToHash("Appear");

    /// Shows the bubble, lets the game master appear and fills the bubble with `mentorText`.
    void Show(const std::string& mentorText);
    void Hide();

    const Engine::Text* bubbleText() const { return _gameMasterBubbleText.Get(); }
};
