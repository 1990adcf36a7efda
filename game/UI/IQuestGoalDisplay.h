#pragma once

namespace UI {

/// The match display's four quest-goal calls, which switch the player's off-screen key and chest
/// indicators. The match display provides it (registered through Application::Utils::SceneService)
/// and forwards to its quest-goal manager; a test bed without a display has the quest-goal manager
/// provide it itself.
class IQuestGoalDisplay {
public:
    virtual ~IQuestGoalDisplay() = default;
    virtual void ShowKeyQuestGoal() = 0;
    virtual void ShowChestQuestGoal() = 0;
    virtual void HideKeyQuestGoal() = 0;
    virtual void HideChestQuestGoal() = 0;
};

}  // namespace UI
