#pragma once
#include <memory>
#include <vector>

#include "Application/Data/Skill/HeroSkillData.h"
#include "Application/Utils/CountDown.h"
#include "Game/Skill/SkillShowPanel.h"
#include "GameMasterHintPanel.h"
#include "UI/InteractableButton/InteractableButton.h"
#include "UI/Panel.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Match {

/// The intro between a match's set-up and its start: a search for players (the other heroes' heads
/// appear one by one), "All players found!", the player's skills spun and revealed, the game master's
/// hint with the quest, a beeping countdown and the "Start" animation, whose end lets play begin. In
/// the tutorial the search and the skill show take no time. The cancel button, live during the search
/// only, leaves for the main menu. Each phase is timed by its own CountDown on the panel's object, so
/// the sequence runs while the panel is shown.
class MatchStartPanel : public UI::Panel {
    AQ_COMPONENT(MatchStartPanel, UI::Panel)
    Engine::Ref<Engine::GameObject> _searchForPlayersPanel;  ///< hidden in the tutorial
    Engine::Ref<Engine::Text> _countdownText;
    Engine::Ref<Engine::Animator> _animator;  ///< triggers "CountDown" and "Start"
    Engine::Ref<Skill::SkillShowPanel> _skillShowPanel;
    Engine::Ref<GameMasterHintPanel> _gameMasterHintPanel;
    float _showSkillsRandomiserTime = 2;  ///< seconds the cards spin before they stop
    float _showSkillsTime = 3;            ///< seconds of the skill show; the hint's in the tutorial
    float _gameMasterTime = 3;            ///< seconds of the hint outside the tutorial
    int _gameStartCountdownTime = 3;      ///< the number the start countdown counts down from
    std::vector<Engine::Ref<Engine::Animator>> _heroHeadAnimators;  ///< one per hero index, "Appear"
    Engine::Ref<UI::InteractableButton::InteractableButton> _cancelButton;
    Engine::Ref<Engine::Image> _chapterImage;
    Engine::Ref<Engine::Text> _searchingText;
    Engine::Ref<Engine::GameObject> _searchingIcon;
    Engine::Ref<Engine::GameObject> _loadingIcon;
    AQ_FIELDS(_searchForPlayersPanel, _countdownText, _animator, _skillShowPanel, _gameMasterHintPanel,
              _showSkillsRandomiserTime, _showSkillsTime, _gameMasterTime, _gameStartCountdownTime,
              _heroHeadAnimators, _cancelButton, _chapterImage, _searchingText, _searchingIcon, _loadingIcon)
    AQ_METHODS(OnMatchStartAnimationEnded)

public:
    using Skill = std::shared_ptr<const Application::Data::Skill::HeroSkillData>;

    static constexpr float MinCountDownDuration = 1.0f;
    static constexpr float MaxCountDownDuration = 4.0f;
    static constexpr float MinPlayerFoundDuration = 0.25f;
    static constexpr float MaxPlayerFoundDuration = 0.5f;
    static constexpr float AllPlayersFoundDuration = 2.0f;
    static constexpr float RouletteChangeTime = 1.0f / 6.0f;
    static constexpr const char* AllPlayersFound = "All players found!";
    static constexpr int StartTrigger = Engine::Animator::StringToHash("Start");
    static constexpr int GameMasterTrigger = Engine::Animator::StringToHash("CountDown");
    static constexpr int Appear = Engine::Animator::StringToHash("Appear");

    /// Raised when the "Start" animation ends.
    Engine::Event<> OnAnimationEnded;

    void OnDestroy() override;

    /// Sets the sequence up with the player's skills; it runs from the moment the panel is shown.
    void Initialize(const std::vector<Skill>& skills, bool isTutorial);
    void HideSkillShowPanel();
    /// The "Start" animation's end event.
    void OnMatchStartAnimationEnded();
    void CancelButton_OnClicked(UI::InteractableButton::InteractableButton* button);

    int FoundPlayers() const { return _foundPlayers; }
    Application::Utils::CountDown* SearchCountDown() const { return _searchCountDown.Get(); }
    const Engine::Text* countdownText() const { return _countdownText.Get(); }
    const Engine::Text* searchingText() const { return _searchingText.Get(); }

private:
    Application::Utils::CountDown* NewCountDown(float totalTime);
    Engine::Animator* Head(int index) const;
    void CountDown_SearchPlayers_OnSecondPassed();
    void CountDown_SearchPlayers_OnCountDownEnded();
    void CountDown_ShowSkills_OnSecondPassed();
    void CountDown_ShowSkills_OnCountDownEnded() { ShowGameMaster(); }
    void CountDown_GameMaster_OnSecondPassed() {}
    void CountDown_GameMaster_OnCountDownEnded() { ShowGameStartCountdown(); }
    void CountDown_GameStartCountdown_OnSecondPassed();
    void CountDown_GameStartCountdown_OnCountDownEnded() { ShowStart(); }
    void RemoveSearchHandlers();
    void ShowGameMaster();
    void ShowGameStartCountdown();
    void ShowStart();
    Engine::Routine ShowFoundPlayer();
    Engine::Routine SkillsObtained();
    Engine::Routine PlayRouletteSounds();

    Engine::Ref<Application::Utils::CountDown> _searchCountDown;
    Engine::Ref<Application::Utils::CountDown> _skillShowCountDown;
    Engine::Ref<Application::Utils::CountDown> _gameMasterCountDown;
    Engine::Ref<Application::Utils::CountDown> _gameStartCountdownCountDown;
    int _foundPlayers = 0;
    int _numberOfHeroes = 0;
    int _gameStartCountdownTimer = 0;
    int _showSkillCountdownTimer = 0;  ///< never reset
    bool _isTutorial = false;
    /// The search's and the heads' waits: drawn apart from the game's sequence, so a match rolls the same
    /// whether its intro runs or not.
    Engine::RandomStream _random;
};

}  // namespace Game::Match
