#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/serialize/Reflection.h"

namespace Game::Quest {

/// Relays the ends of the quest panel's "Complete" and "Finish" animations (animation events).
class QuestPanelAnimationReceiver : public Engine::Behaviour {
    AQ_COMPONENT(QuestPanelAnimationReceiver, Engine::Behaviour)
    AQ_METHODS(StepCompletedAnimationEnd, QuestCompletedAnimationEnd)

public:
    Engine::Event<> OnStepCompletedAnimationEnd;
    Engine::Event<> OnQuestCompletedAnimationEnd;

    void StepCompletedAnimationEnd();
    void QuestCompletedAnimationEnd();
};

}  // namespace Game::Quest
