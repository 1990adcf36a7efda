#pragma once
#include <string>

#include "engine/core/Event.h"

namespace Game::Quest {

/// The quest manager's four announcements, which every hero hears and filters by hero index. The quest
/// manager derives from it and registers itself through Application::Utils::SceneService, so a scene
/// without quests (a test bed) has none and the heroes skip the subscriptions.
class QuestEvents {
public:
    virtual ~QuestEvents() = default;

    /// The argument of the step-completed, milestone and quest-completed events.
    struct OnQuestMessageArgs {
        int HeroIndex = -1;
        std::string Message;  ///< the notification message for that event
    };

    Engine::Event<const OnQuestMessageArgs&> OnStepCompleted;
    Engine::Event<const OnQuestMessageArgs&> OnStepMilestoneCompleted;
    Engine::Event<const OnQuestMessageArgs&> OnQuestCompleted;
    /// The hero index that was given its quest.
    Engine::Event<int> OnQuestAssigned;
};

}  // namespace Game::Quest
