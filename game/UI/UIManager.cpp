/*
 * Drives the match display by turning events from the clock, scores, enemies and panels into panel
 * changes, and passing some on as its own events. Initialize wires these up and ends with
 * everything hidden; later calls show the panels phase by phase. Disqualified heroes and the hint
 * are handled over time: handlers only queue or count, and Update acts on the result. Panel
 * references are checked before use, so a scene without one of them skips that step.
 */
#include "UI/UIManager.h"

#include "Application/Sound/MusicManager.h"
#include "Application/Utils/SceneService.h"
#include "Game/Score/ScoreManager.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::UIManager)

namespace UI {

using Application::Utils::SceneService;

void UIManager::Awake() {
    instance_ = this;
    _disqualifiedHeroesQueue.clear();
    _isReadingDisqualifiedQueue = false;
    // Published under its interface, so that users of the goal display need not know UIManager;
    // OnDestroy withdraws it.
    SceneService<IQuestGoalDisplay>::Set(this);
}

void UIManager::OnDestroy() {
    SceneService<IQuestGoalDisplay>::Clear(this);
}

// Call this once per scene: unlike ShowEndStep, it adds its handlers without removing them first.
void UIManager::Initialize(Application::Utils::CountDown* matchCountDown, const std::vector<Skill>& skills,
                           bool isTutorial) {
    _isTutorial = isTutorial;
    if (!isTutorial) {
        _matchCountDown = matchCountDown;
        if (matchCountDown) {
            matchCountDown->OnSecondPassed.Add(this, &UIManager::CountDown_OnSecondPassed);
            // Fills the clock at once; otherwise its first reading would wait for OnSecondPassed.
            if (auto* clock = _countDownPanel.Get()) clock->UpdateTime(matchCountDown->GetRemainingTime());
        }
    }
    if (auto* start = _matchStartPanel.Get()) {
        start->Initialize(skills, isTutorial);
        start->OnAnimationEnded.Add(this, &UIManager::MatchStartPanel_OnAnimationEnded);
    }
    if (auto* quest = _questPanel.Get()) quest->Initialize();
    if (auto* leave = _leaveGameButton.Get()) leave->SetActive(!isTutorial);
    if (!isTutorial) {
        if (auto* board = _scorePanel.Get()) board->Initialize();
        if (auto* rewards = _rewardsPanel.Get()) rewards->Initialize();
    }
    if (auto* scores = Game::Score::ScoreManager::Instance())
        scores->OnHeroDisqualified.Add(this, &UIManager::ScoreManager_OnHeroDisqualified);
    if (auto* music = _musicSettingButton.Get())
        music->OnMusicButtonClicked.Add(this, &UIManager::OnMusicButtonClicked);
    _enemiesKilled = 0;
    _tutorialTime = 0;
    _isIntroEnded = false;
    if (auto* enemies = Game::Unit::Enemy::EnemyManager::Instance())
        enemies->OnEnemyDead.Add(this, &UIManager::EnemyManager_OnEnemyDead);
    // Runs last so that a panel left visible by its own set-up is hidden too.
    HideUI();
}

void UIManager::EnemyManager_OnEnemyDead(const Game::Unit::Enemy::Enemy::OnEnemyDeadArgs& args) {
    // Only kills by hero 0, the player, count towards hiding the hint. Counting starts at
    // Initialize, before the hint appears.
    if (args.HeroIndex == 0) ++_enemiesKilled;
}

void UIManager::CountDown_OnSecondPassed() {
    auto* clock = _countDownPanel.Get();
    if (auto* matchCountDown = _matchCountDown.Get(); clock && matchCountDown)
        clock->UpdateTime(matchCountDown->GetRemainingTime());
}

void UIManager::MatchStartPanel_OnAnimationEnded() {
    // Hidden before the event is raised, so a listener that shows the panel again is not undone.
    if (auto* start = _matchStartPanel.Get()) start->Hide();
    if (OnMatchStartAnimationEnded.HasListeners()) OnMatchStartAnimationEnded();
}

void UIManager::ScoreManager_OnHeroDisqualified(int heroIndex) {
    // Only queued here; Update picks it up, so heroes disqualified in the same frame get their
    // banners in turn instead of overwriting each other.
    _disqualifiedHeroesQueue.push_back(heroIndex);
}

void UIManager::OnMusicButtonClicked(bool isEnabled) {
    auto* music = Application::Sound::MusicManager::Instance().Get();
    if (!music) return;
    if (isEnabled)
        music->PlayGameMusic();
    else
        music->StopMusic();
}

void UIManager::Update() {
    // The hint's timer stands still while a banner is up.
    if (_isReadingDisqualifiedQueue) return;
    if (!_disqualifiedHeroesQueue.empty()) {
        // Blocks further banners until HideDisqualifiedPanelAfter clears it. Three heroes queued
        // together appear at roughly 0, 2 and 4 seconds.
        _isReadingDisqualifiedQueue = true;
        if (auto* banner = _heroDisqualifiedPanel.Get()) banner->Show(_disqualifiedHeroesQueue.front());
        // Removed as soon as it is shown, so DisqualifiedHeroesQueue lists only the heroes still
        // waiting.
        _disqualifiedHeroesQueue.erase(_disqualifiedHeroesQueue.begin());
        StartRoutine(HideDisqualifiedPanelAfter(HeroDisqualifiedPanelDuration));
    }
    if (_isIntroEnded) {
        _tutorialTime += Engine::Time::deltaTime();
        // Whichever limit comes first hides the hint: with the defaults, a third kill at 4 seconds
        // does so before the 6 seconds are up. ShowTutorialText resets neither figure, so once a
        // limit is met, a hint shown again is hidden by the next Update that reaches this point.
        if (_tutorialTime > _tutorialTextDuration ||
            _enemiesKilled >= _enemiesKilledAmountToDisableTutorialText)
            HideTutorialText();
    }
}

Engine::Routine UIManager::HideDisqualifiedPanelAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    if (auto* banner = _heroDisqualifiedPanel.Get()) banner->Hide();
    // Cleared even when there is no banner panel; otherwise Update would return early from then
    // on, stopping both the queue and the hint's timer.
    _isReadingDisqualifiedQueue = false;
}

// Leaves the hero-disqualified banner alone, since its own routine takes it down.
void UIManager::HideUI() {
    if (auto* panel = _questPanel.Get()) panel->Hide();
    if (auto* panel = _scorePanel.Get()) panel->Hide();
    if (auto* panel = _countDownPanel.Get()) panel->Hide();
    if (auto* panel = _skillSelectionPanel.Get()) panel->Hide();
    if (auto* panel = _matchStartPanel.Get()) panel->Hide();
    if (auto* panel = _matchEndPanel.Get()) panel->Hide();
    if (auto* panel = _rewardsPanel.Get()) panel->Hide();
    if (auto* goals = _questGoalManager.Get()) {
        goals->HideKeyIndicator();
        goals->HideChestIndicator();
    }
    if (auto* hint = _tutorialTextObject.Get()) hint->SetActive(false);
}

void UIManager::ShowUI() {
    if (auto* panel = _questPanel.Get()) panel->Show();
    // In the tutorial Initialize skips the score panel's set-up and sets no match clock, so
    // neither panel has anything to show.
    if (_isTutorial) return;
    if (auto* panel = _scorePanel.Get()) panel->Show();
    if (auto* panel = _countDownPanel.Get()) panel->Show();
}

void UIManager::ShowPanelAppearAnimations() {
    if (auto* animator = _animatorGeneral.Get()) animator->SetTrigger(Appear);
}

void UIManager::ShowTutorialText() {
    // Starts the timer in Update, which ignores both limits until this is set.
    _isIntroEnded = true;
    if (auto* hint = _tutorialTextObject.Get()) hint->SetActive(true);
}

void UIManager::HideTutorialText() {
    if (auto* hint = _tutorialTextObject.Get()) hint->SetActive(false);
}

void UIManager::HideSkillsShowPanel() {
    if (auto* start = _matchStartPanel.Get()) start->HideSkillShowPanel();
}

void UIManager::ShowMatchStartPanel() {
    if (auto* start = _matchStartPanel.Get()) start->Show();
}

void UIManager::HideMatchStartPanel() {
    if (auto* start = _matchStartPanel.Get()) start->Hide();
}

void UIManager::ShowKeyQuestGoal() {
    if (auto* goals = _questGoalManager.Get()) goals->ShowKeyIndicator();
}
void UIManager::ShowChestQuestGoal() {
    if (auto* goals = _questGoalManager.Get()) goals->ShowChestIndicator();
}
void UIManager::HideKeyQuestGoal() {
    if (auto* goals = _questGoalManager.Get()) goals->HideKeyIndicator();
}
void UIManager::HideChestQuestGoal() {
    if (auto* goals = _questGoalManager.Get()) goals->HideChestIndicator();
}

// Common first half of the three end banners. It runs before the banner starts, so the handler is
// attached and the rewards figures are in place by the time the animation ends.
void UIManager::ShowEndStep(bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                            const Game::Equipment::EquipmentPieceRewards& pieces,
                            const Game::Equipment::EquipmentMaterialRewards& materials) {
    if (auto* banner = _matchEndPanel.Get()) {
        // Removing first keeps a single registration if a second end banner is shown; otherwise
        // the end of one animation could be handled twice.
        banner->OnAnimationEnded.Remove(this, &UIManager::MatchEndedPanel_OnAnimationEnded);
        banner->OnAnimationEnded.Add(this, &UIManager::MatchEndedPanel_OnAnimationEnded);
    }
    if (_isTutorial) return;
    if (auto* rewards = _rewardsPanel.Get())
        rewards->SetData(false, isPlayerWinner, accumulatedGold, totalRewardedGold, pieces, materials);
}

void UIManager::ShowTimeIsUpPanel(bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                                  const Game::Equipment::EquipmentPieceRewards& pieces,
                                  const Game::Equipment::EquipmentMaterialRewards& materials) {
    ShowEndStep(isPlayerWinner, accumulatedGold, totalRewardedGold, pieces, materials);
    if (auto* banner = _matchEndPanel.Get()) banner->ShowTimeIsUp();
}

void UIManager::ShowYouDiedPanel(bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                                 const Game::Equipment::EquipmentPieceRewards& pieces,
                                 const Game::Equipment::EquipmentMaterialRewards& materials) {
    ShowEndStep(isPlayerWinner, accumulatedGold, totalRewardedGold, pieces, materials);
    if (auto* banner = _matchEndPanel.Get()) banner->ShowYouDied();
}

void UIManager::ShowQuestCompletedPanel(bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                                        const Game::Equipment::EquipmentPieceRewards& pieces,
                                        const Game::Equipment::EquipmentMaterialRewards& materials) {
    ShowEndStep(isPlayerWinner, accumulatedGold, totalRewardedGold, pieces, materials);
    if (auto* banner = _matchEndPanel.Get()) banner->ShowQuestCompleted(_isTutorial, isPlayerWinner);
}

// The end banner leads two ways: a normal match goes on to the rewards panel, while the tutorial
// leaves the banner up and hands control to the event's listeners.
void UIManager::MatchEndedPanel_OnAnimationEnded() {
    if (!_isTutorial) {
        ShowFinalScoresPanel();
        return;
    }
    if (OnTutorialMatchEndAnimationEnded.HasListeners()) OnTutorialMatchEndAnimationEnded();
}

void UIManager::ShowSkillSelectionPanel(const std::vector<Skill>& skills) {
    auto* panel = _skillSelectionPanel.Get();
    if (!panel) return;
    panel->Initialize(skills);
    // The panel can be offered many times; removing first keeps one choice from being relayed more
    // than once.
    panel->OnSkillSelected.Remove(this, &UIManager::SkillSelectionPanel_OnSkillSelected);
    panel->OnSkillSelected.Add(this, &UIManager::SkillSelectionPanel_OnSkillSelected);
}

void UIManager::SkillSelectionPanel_OnSkillSelected(Skill skill) {
    if (OnSkillSelected.HasListeners()) OnSkillSelected(skill);
}

// The figures come from the last ShowEndStep, so one of the end banner methods has to run before
// this.
void UIManager::ShowFinalScoresPanel() {
    if (auto* banner = _matchEndPanel.Get()) banner->Hide();
    if (auto* rewards = _rewardsPanel.Get()) rewards->Show();
}

}  // namespace UI
