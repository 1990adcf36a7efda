#pragma once
#include "Game/Quest/StepType.h"
#include "engine/core/Math.h"

namespace Game::Unit::Enemy {

/// Sends a quest icon from a world point to the quest panel. The quest-icon manager provides it
/// (registered through Application::Utils::SceneService): it takes an icon from its pool, initialises
/// it at the position with the step type and activates it.
class IQuestIconSpawner {
public:
    virtual ~IQuestIconSpawner() = default;
    virtual void SpawnQuestIcon(const Engine::Vector3& position, Game::Quest::StepType stepType) = 0;
};

}  // namespace Game::Unit::Enemy
