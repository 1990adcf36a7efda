/*
 * Keeps the quest box in line with hero 0's progress, reading its values from the quest manager
 * each time instead of storing them. Manager events lead either to a redraw or to an animator
 * trigger. After a finished step, redrawing is held back by _isStepCompleting until the
 * animation's end comes through QuestPanelAnimationReceiver. Initialize has to run before the
 * quest is assigned for the assignment event to fill the box.
 */
#include "Game/Quest/QuestPanel.h"

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Quest::QuestPanel)
AQ_REGISTER_COMPONENT(Game::Quest::QuestPanelAnimationReceiver)

namespace Game::Quest {

// Called by name from the animation, hence its entry in AQ_METHODS; renaming it means changing the
// animation event too.
void QuestPanelAnimationReceiver::StepCompletedAnimationEnd() {
    if (OnStepCompletedAnimationEnd.HasListeners()) OnStepCompletedAnimationEnd.Invoke();
}

void QuestPanelAnimationReceiver::QuestCompletedAnimationEnd() {
    if (OnQuestCompletedAnimationEnd.HasListeners()) OnQuestCompletedAnimationEnd.Invoke();
}

void QuestPanel::OnDestroy() {
    Unsubscribe();
}

// Mirrors the additions in Initialize one for one; a handler added there needs its removal here,
// or it would outlive the panel.
void QuestPanel::Unsubscribe() {
    if (QuestManager* quests = QuestManager::Instance()) {
        quests->OnStepAmountIncreased.Remove(this, &QuestPanel::QuestManager_OnStepAmountIncreased);
        quests->OnStepCompleted.Remove(this, &QuestPanel::QuestManager_OnStepCompleted);
        quests->OnQuestCompleted.Remove(this, &QuestPanel::QuestManager_OnQuestCompleted);
        quests->OnQuestAssigned.Remove(this, &QuestPanel::QuestManager_OnQuestAssigned);
    }
    if (auto* receiver = _animationReceiver.Get()) {
        receiver->OnStepCompletedAnimationEnd.Remove(
            this, &QuestPanel::QuestPanelAnimationReceiver_OnStepCompletedAnimationEnd);
        receiver->OnQuestCompletedAnimationEnd.Remove(
            this, &QuestPanel::QuestPanelAnimationReceiver_OnQuestCompletedAnimationEnd);
    }
}

void QuestPanel::Initialize() {
    // Makes a repeated Initialize safe to call: without it each event would reach the panel twice.
    Unsubscribe();
    _isStepCompleting = false;
    if (QuestManager* quests = QuestManager::Instance()) {
        quests->OnStepAmountIncreased.Add(this, &QuestPanel::QuestManager_OnStepAmountIncreased);
        quests->OnStepCompleted.Add(this, &QuestPanel::QuestManager_OnStepCompleted);
        quests->OnQuestCompleted.Add(this, &QuestPanel::QuestManager_OnQuestCompleted);
        quests->OnQuestAssigned.Add(this, &QuestPanel::QuestManager_OnQuestAssigned);
    }
    if (auto* receiver = _animationReceiver.Get()) {
        receiver->OnStepCompletedAnimationEnd.Add(
            this, &QuestPanel::QuestPanelAnimationReceiver_OnStepCompletedAnimationEnd);
        receiver->OnQuestCompletedAnimationEnd.Add(
            this, &QuestPanel::QuestPanelAnimationReceiver_OnQuestCompletedAnimationEnd);
    }
}

// Each widget is optional and skipped when unset. The total is written here and not in
// UpdateAmount, as it changes only with the step.
void QuestPanel::LoadStepVisuals() {
    QuestManager* quests = QuestManager::Instance();
    if (!quests) return;
    if (auto* icon = _icon.Get()) icon->SetSprite(quests->StepIcon());
    if (auto* text = _descriptionText.Get()) text->SetText(quests->StepDescription());
    if (auto* text = _totalAmount.Get()) text->SetText(std::to_string(quests->StepTotalAmount(0)));
}

void QuestPanel::LoadQuestVisuals() {
    LoadStepVisuals();
    UpdateAmount();
}

void QuestPanel::UpdateAmount() {
    QuestManager* quests = QuestManager::Instance();
    if (!quests) return;
    const int current = quests->StepCurrentAmount(0);
    const int total = quests->StepTotalAmount(0);
    if (auto* text = _currentAmount.Get()) text->SetText(std::to_string(current));
    // A step that needs nothing is done: full, not 0/0.
    if (auto* bar = _progressBar.Get()) bar->SetFillAmount(total > 0 ? float(current) / float(total) : 1.0f);
}

void QuestPanel::QuestManager_OnQuestAssigned(int heroIndex) {
    if (heroIndex != 0) return;
    // A new quest overrides a completion still playing, so its amounts are not held back.
    _isStepCompleting = false;
    LoadQuestVisuals();
}

void QuestPanel::QuestManager_OnStepAmountIncreased(int heroIndex) {
    // The manager sends this event before OnStepCompleted, so the finishing increase is still
    // drawn, as 5 of 5 with a full bar, before the flag is raised.
    if (heroIndex != 0 || _isStepCompleting) return;
    UpdateAmount();
}

void QuestPanel::QuestManager_OnStepCompleted(const QuestManager::OnQuestMessageArgs& args) {
    if (args.heroIndex != 0) return;
    Engine::Animator* animator = _animator.Get();
    if (!animator || !animator->gameObject()->activeInHierarchy()) {
        // Nothing can play "Complete" (a hidden panel): the next step shows at once instead of never.
        LoadQuestVisuals();
        return;
    }
    // The manager is already on the next step by now, so without the flag an increase would draw
    // the new step's amount beside the old step's icon and total.
    _isStepCompleting = true;
    animator->SetTrigger(Complete);
}

void QuestPanel::QuestManager_OnQuestCompleted(const QuestManager::OnQuestMessageArgs& args) {
    if (args.heroIndex != 0) return;
    // No redraw is needed: the manager stays on the last step with its final amount, so what is on
    // show remains right.
    if (auto* animator = _animator.Get()) animator->SetTrigger(Finish);
}

void QuestPanel::QuestPanelAnimationReceiver_OnStepCompletedAnimationEnd() {
    // The reload reads the manager's present state, so anything counted during the animation
    // appears at once: two coins collected meanwhile show as 2, not 0.
    _isStepCompleting = false;
    LoadQuestVisuals();
}

}  // namespace Game::Quest
