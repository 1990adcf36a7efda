#pragma once
#include <memory>
#include <vector>

#include "Application/Data/Skill/HeroSkillData.h"
#include "Application/Utils/CountDown.h"
#include "Game/Collectible/QuestGoalManager.h"
#include "Game/Equipment/EquipmentRewards.h"
#include "Game/Match/HeroDisqualifiedPanel.h"
#include "Game/Match/MatchEndPanel.h"
#include "Game/Match/MatchStartPanel.h"
#include "Game/Match/RewardsPanel.h"
#include "Game/Quest/QuestPanel.h"
#include "Game/Score/ScorePanel.h"
#include "Game/Skill/SkillSelectionPanel.h"
#include "Game/Unit/Enemy/Enemy.h"
#include "UI/HUD/CountDownPanel.h"
#include "UI/IQuestGoalDisplay.h"
#include "UI/InteractableButton/MusicSettingButton.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Canvas.h"

namespace UI {

/// The arena's match display: it sets the match panels up once the map has arrived, hides and shows
/// them in the match's phases, relays the end of the start sequence and of the tutorial's end banner
/// to the match controller, shows one hero-disqualified banner at a time from a queue, and hides the
/// hint text after a while or after enough kills. One per arena scene.
class UIManager : public Engine::Behaviour, public IQuestGoalDisplay {
    AQ_COMPONENT(UIManager, Engine::Behaviour)
    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Game::Quest::QuestPanel> _questPanel;
    Engine::Ref<Game::Skill::SkillSelectionPanel> _skillSelectionPanel;  ///< no match flow opens it
    Engine::Ref<Game::Score::ScorePanel> _scorePanel;
    Engine::Ref<HUD::CountDownPanel> _countDownPanel;
    Engine::Ref<Game::Collectible::QuestGoalManager> _questGoalManager;
    Engine::Ref<Game::Match::MatchStartPanel> _matchStartPanel;
    Engine::Ref<Game::Match::MatchEndPanel> _matchEndPanel;
    Engine::Ref<Game::Match::RewardsPanel> _rewardsPanel;
    Engine::Ref<Game::Match::HeroDisqualifiedPanel> _heroDisqualifiedPanel;
    Engine::Ref<InteractableButton::MusicSettingButton> _musicSettingButton;  ///< may be absent
    Engine::Ref<Engine::GameObject> _tutorialTextObject;  ///< the hint shown when play starts
    Engine::Ref<Engine::GameObject> _leaveGameButton;
    int _enemiesKilledAmountToDisableTutorialText = 3;  ///< player kills that hide the hint
    float _tutorialTextDuration = 6;                    ///< seconds after which the hint hides
    Engine::Ref<Engine::Animator> _animatorGeneral;     ///< plays the panels' "Appear"
    AQ_FIELDS(_canvas, _questPanel, _skillSelectionPanel, _scorePanel, _countDownPanel, _questGoalManager,
              _matchStartPanel, _matchEndPanel, _rewardsPanel, _heroDisqualifiedPanel, _musicSettingButton,
              _tutorialTextObject, _leaveGameButton, _enemiesKilledAmountToDisableTutorialText,
              _tutorialTextDuration, _animatorGeneral)

public:
    using Skill = std::shared_ptr<const Application::Data::Skill::HeroSkillData>;

    static constexpr int Appear = Engine::Animator::StringToHash("Appear");
    static constexpr float HeroDisqualifiedPanelDuration = 2.0f;

    /// The start sequence's last animation ended: play starts.
    Engine::Event<> OnMatchStartAnimationEnded;
    /// The tutorial's end banner ended: the next arena loads.
    Engine::Event<> OnTutorialMatchEndAnimationEnded;
    Engine::Event<const Skill&> OnSkillSelected;

    static UIManager* Instance() { return instance_.Get(); }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Set-up once the map has arrived; the match clock is left unset in the tutorial. Hides every panel.
    void Initialize(Application::Utils::CountDown* matchCountDown, const std::vector<Skill>& skills,
                    bool isTutorial);
    /// Hides the quest, score, clock, skill selection, start, end and rewards panels, the key and chest
    /// indicators and the hint text.
    void HideUI();
    /// The quest panel; outside the tutorial also the score board and the clock.
    void ShowUI();
    void ShowPanelAppearAnimations();
    /// Play has started: the hint text shows and its timer runs.
    void ShowTutorialText();
    void HideTutorialText();
    void HideSkillsShowPanel();
    void ShowMatchStartPanel();
    void HideMatchStartPanel();
    void ShowKeyQuestGoal() override;
    void ShowChestQuestGoal() override;
    void HideKeyQuestGoal() override;
    void HideChestQuestGoal() override;
    /// The end banners, with the figures the rewards panel shows after them.
    void ShowTimeIsUpPanel(bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                           const Game::Equipment::EquipmentPieceRewards& equipmentPieceInstanceRewards,
                           const Game::Equipment::EquipmentMaterialRewards& equipmentMaterialsRewards);
    void ShowYouDiedPanel(bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                          const Game::Equipment::EquipmentPieceRewards& equipmentPieceInstanceRewards,
                          const Game::Equipment::EquipmentMaterialRewards& equipmentMaterialsRewards);
    void ShowQuestCompletedPanel(bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                                 const Game::Equipment::EquipmentPieceRewards& equipmentPieceInstanceRewards,
                                 const Game::Equipment::EquipmentMaterialRewards& equipmentMaterialsRewards);
    /// Offers the skills on the skill selection panel and relays its choice as OnSkillSelected.
    void ShowSkillSelectionPanel(const std::vector<Skill>& skills);
    /// Hides the end banner and shows the rewards panel.
    void ShowFinalScoresPanel();

    Engine::Canvas* canvas() const { return _canvas.Get(); }
    bool IsTutorial() const { return _isTutorial; }
    bool IsReadingDisqualifiedQueue() const { return _isReadingDisqualifiedQueue; }
    const std::vector<int>& DisqualifiedHeroesQueue() const { return _disqualifiedHeroesQueue; }
    int EnemiesKilled() const { return _enemiesKilled; }
    float TutorialTime() const { return _tutorialTime; }

private:
    void CountDown_OnSecondPassed();
    void MatchStartPanel_OnAnimationEnded();
    void MatchEndedPanel_OnAnimationEnded();
    void ScoreManager_OnHeroDisqualified(int heroIndex);
    void OnMusicButtonClicked(bool isEnabled);
    void SkillSelectionPanel_OnSkillSelected(Skill skill);
    void EnemyManager_OnEnemyDead(const Game::Unit::Enemy::Enemy::OnEnemyDeadArgs& args);
    void ShowEndStep(bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                     const Game::Equipment::EquipmentPieceRewards& equipmentPieceInstanceRewards,
                     const Game::Equipment::EquipmentMaterialRewards& equipmentMaterialsRewards);
    Engine::Routine HideDisqualifiedPanelAfter(float seconds);

    Engine::Ref<Application::Utils::CountDown> _matchCountDown;
    std::vector<int> _disqualifiedHeroesQueue;  ///< first in, first out
    bool _isReadingDisqualifiedQueue = false;   ///< a banner is on screen
    bool _isIntroEnded = false;
    bool _isTutorial = false;
    int _enemiesKilled = 0;
    float _tutorialTime = 0;
    static inline Engine::Ref<UIManager> instance_;
};

}  // namespace UI
