/*
 * Offers itself as the scene's quest-goal display from Awake until OnDestroy and passes the
 * display's calls on to two indicators. The two are switched independently: showing the chest's
 * does not hide the key's, so the caller has to do both. An indicator that is not set is skipped.
 */
#include "Game/Collectible/QuestGoalManager.h"

#include "Application/Utils/SceneService.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Collectible::QuestGoalManager)

namespace Game::Collectible {

using Application::Utils::SceneService;

void QuestGoalManager::Awake() {
    SceneService<UI::IQuestGoalDisplay>::Set(this);
}

void QuestGoalManager::OnDestroy() {
    SceneService<UI::IQuestGoalDisplay>::Clear(this);
}

void QuestGoalManager::ShowKeyIndicator() {
    if (auto* indicator = _keyItemIndicator.Get()) indicator->Enable();
}
void QuestGoalManager::HideKeyIndicator() {
    if (auto* indicator = _keyItemIndicator.Get()) indicator->Disable();
}
void QuestGoalManager::ShowChestIndicator() {
    if (auto* indicator = _chestItemIndicator.Get()) indicator->Enable();
}
void QuestGoalManager::HideChestIndicator() {
    if (auto* indicator = _chestItemIndicator.Get()) indicator->Disable();
}

}  // namespace Game::Collectible
