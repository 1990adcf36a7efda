#include "UI/UIManager.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::UIManager)

namespace UI {

void UIManager::Awake() {
    instance_ = this;
}

void UIManager::Initialize(Application::Utils::CountDown* matchCountDown, const std::vector<Skill>&,
                           bool isTutorial) {
    _isTutorial = isTutorial;
    if (!isTutorial) _matchCountDown = matchCountDown;
    _isIntroEnded = false;
    HideUI();
}

void UIManager::HideUI() {}
void UIManager::ShowUI() {}
void UIManager::ShowPanelAppearAnimations() {}
void UIManager::ShowTutorialText() {
    _isIntroEnded = true;
}
void UIManager::HideTutorialText() {}
void UIManager::HideSkillsShowPanel() {}
void UIManager::ShowMatchStartPanel() {}
void UIManager::HideMatchStartPanel() {}
void UIManager::ShowKeyQuestGoal() {}
void UIManager::ShowChestQuestGoal() {}
void UIManager::HideKeyQuestGoal() {}
void UIManager::HideChestQuestGoal() {}
void UIManager::ShowTimeIsUpPanel(bool, int, int, const Game::Equipment::EquipmentPieceRewards&,
                                  const Game::Equipment::EquipmentMaterialRewards&) {}
void UIManager::ShowYouDiedPanel(bool, int, int, const Game::Equipment::EquipmentPieceRewards&,
                                 const Game::Equipment::EquipmentMaterialRewards&) {}
void UIManager::ShowQuestCompletedPanel(bool, int, int, const Game::Equipment::EquipmentPieceRewards&,
                                        const Game::Equipment::EquipmentMaterialRewards&) {}
void UIManager::ShowSkillSelectionPanel(const std::vector<Skill>&) {}
void UIManager::ShowFinalScoresPanel() {}

}  // namespace UI
