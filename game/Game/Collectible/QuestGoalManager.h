#pragma once
#include "UI/IQuestGoalDisplay.h"
#include "UI/ItemIndicator/ItemIndicator.h"

namespace Game::Collectible {

/// Switches the player's two off-screen quest-goal indicators, the key's and the chest's. Where there is
/// no match display (the test beds) it answers the display's quest-goal calls itself.
class QuestGoalManager : public Engine::Behaviour, public UI::IQuestGoalDisplay {
    AQ_COMPONENT(QuestGoalManager, Engine::Behaviour)
    Engine::Ref<UI::ItemIndicator::ItemIndicator> _keyItemIndicator;
    Engine::Ref<UI::ItemIndicator::ItemIndicator> _chestItemIndicator;
    AQ_FIELDS(_keyItemIndicator, _chestItemIndicator)

public:
    void Awake() override;
    void OnDestroy() override;

    void ShowKeyIndicator();
    void HideKeyIndicator();
    void ShowChestIndicator();
    void HideChestIndicator();

    void ShowKeyQuestGoal() override { ShowKeyIndicator(); }
    void ShowChestQuestGoal() override { ShowChestIndicator(); }
    void HideKeyQuestGoal() override { HideKeyIndicator(); }
    void HideChestQuestGoal() override { HideChestIndicator(); }

    UI::ItemIndicator::ItemIndicator* keyItemIndicator() const { return _keyItemIndicator.Get(); }
    UI::ItemIndicator::ItemIndicator* chestItemIndicator() const { return _chestItemIndicator.Get(); }
};

}  // namespace Game::Collectible
