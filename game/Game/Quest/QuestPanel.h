#pragma once
#include "Game/Quest/QuestManager.h"
#include "Game/Quest/QuestPanelAnimationReceiver.h"
#include "UI/Panel.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Quest {

/// The match display's box with the player's current quest step: icon, description, the amount so far,
/// the total and a fill bar. A finished step plays "Complete" and the panel shows the next step when
/// that animation ends; the finished quest plays "Finish". Only the player's hero (index 0) is shown.
class QuestPanel : public UI::Panel {
    AQ_COMPONENT(QuestPanel, UI::Panel)
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::Text> _descriptionText;
    Engine::Ref<Engine::Text> _currentAmount;
    Engine::Ref<Engine::Text> _totalAmount;
    Engine::Ref<Engine::Image> _progressBar;  ///< its fill amount shows the progress
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<QuestPanelAnimationReceiver> _animationReceiver;
    AQ_FIELDS(_icon, _descriptionText, _currentAmount, _totalAmount, _progressBar, _animator,
              _animationReceiver)

public:
    static constexpr int Complete = Engine::Animator::StringToHash("Complete");
    static constexpr int Finish = Engine::Animator::StringToHash("Finish");
    static constexpr int Idle = Engine::Animator::StringToHash("Idle");

    void OnDestroy() override;

    /// Follows the quest manager and the animation receiver.
    void Initialize();
    /// The current step's icon, description and total.
    void LoadStepVisuals();
    /// LoadStepVisuals, then the amount.
    void LoadQuestVisuals();

    bool IsPlayingStepCompletion() const { return _isStepCompleting; }

private:
    void UpdateAmount();
    void QuestManager_OnStepAmountIncreased(int heroIndex);
    void QuestManager_OnStepCompleted(const QuestManager::OnQuestMessageArgs& args);
    void QuestManager_OnQuestCompleted(const QuestManager::OnQuestMessageArgs& args);
    void QuestManager_OnQuestAssigned(int heroIndex);
    void QuestPanelAnimationReceiver_OnStepCompletedAnimationEnd();
    void QuestPanelAnimationReceiver_OnQuestCompletedAnimationEnd() {}
    void Unsubscribe();

    // While "Complete" plays the finished step stays on show, full; progress on the next step waits
    // for the animation's end.
    bool _isStepCompleting = false;
};

}  // namespace Game::Quest
