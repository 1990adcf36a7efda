#pragma once

namespace Game::Unit::Enemy {

/// Whether a hero's current quest step counts kills. The quest manager provides it (registered through
/// Application::Utils::SceneService).
class IKillQuestTracker {
public:
    virtual ~IKillQuestTracker() = default;
    virtual bool IsKillingEnemiesQuestStepEnabled(int heroIndex) const = 0;
};

}  // namespace Game::Unit::Enemy
