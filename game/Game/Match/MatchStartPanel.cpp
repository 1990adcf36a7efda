/*
 * Drives the match intro as a chain of countdowns, each phase's end handler setting up the next.
 * The search leads through a routine to the skill show, then come the hint, the start countdown
 * and the start animation, whose end event is passed on to listeners. Phases detach the handlers
 * of the one before, and stop the panel's routines at set points, so that late ticks and waits
 * can't disturb what follows. Set-up must come before any of this, since it creates the search
 * countdown and resets the number of players found.
 */
#include "Game/Match/MatchStartPanel.h"

#include <cmath>
#include <string>

#include "Application/Data/Progression/NodeManager.h"
#include "Application/Sound/MusicManager.h"
#include "Application/Sound/SoundManager.h"
#include "Application/Utils/SceneLoader.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "UI/UIManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Match::MatchStartPanel)

namespace Game::Match {

using Application::Utils::CountDown;
using UI::InteractableButton::InteractableButton;

namespace {
Application::Sound::SoundManager* Sounds() {
    return Application::Sound::SoundManager::Instance().Get();
}
}  // namespace

void MatchStartPanel::OnDestroy() {
    // The button's event holds a handler bound to this panel, so it is taken off before the panel
    // goes away.
    if (auto* cancel = _cancelButton.Get())
        cancel->OnClicked.Remove(this, &MatchStartPanel::CancelButton_OnClicked);
}

// Every phase gets a new component rather than reusing the last one, so handlers of one phase
// never hear the ticks of another. Callers attach their handlers before they start the count, so
// no event is missed.
CountDown* MatchStartPanel::NewCountDown(float totalTime) {
    auto* countDown = gameObject()->AddComponent<CountDown>();
    countDown->SetTotalTime(totalTime);
    return countDown;
}

Engine::Animator* MatchStartPanel::Head(int index) const {
    // Four heads: a late head update after the last one finds none to show.
    if (index < 0 || index >= int(_heroHeadAnimators.size())) return nullptr;
    return _heroHeadAnimators[size_t(index)].Get();
}

void MatchStartPanel::Initialize(const std::vector<Skill>& skills, bool isTutorial) {
    _isTutorial = isTutorial;
    // The player counts as found from the outset, so head 0 is never triggered here and the first
    // head to appear is index 1.
    _foundPlayers = 1;
    auto* heroes = Unit::Hero::HeroManager::Instance();
    // With no hero manager the total is 1, so the first found player already completes the search.
    _numberOfHeroes = heroes ? heroes->NumberOfHeroes() : 1;
    if (auto* search = _searchForPlayersPanel.Get()) search->SetActive(!isTutorial);

    CountDown* search =
        NewCountDown(isTutorial ? 0.0f : _random.Range(MinCountDownDuration, MaxCountDownDuration));
    search->OnCountDownEnded.Add(this, &MatchStartPanel::CountDown_SearchPlayers_OnCountDownEnded);
    search->OnSecondPassed.Add(this, &MatchStartPanel::CountDown_SearchPlayers_OnSecondPassed);
    search->StartCounting();
    _searchCountDown = search;

    if (auto* cards = _skillShowPanel.Get()) {
        cards->Initialize(skills);
        // The cards are filled now but stay hidden until the skill show; in the tutorial that step
        // is skipped.
        cards->Hide();
    }
    if (auto* hint = _gameMasterHintPanel.Get()) hint->Hide();
    if (auto* text = _countdownText.Get()) text->SetEnabled(false);
    if (auto* cancel = _cancelButton.Get())
        cancel->OnClicked.Add(this, &MatchStartPanel::CancelButton_OnClicked);
    auto* nodes = Application::Data::Progression::NodeManager::Instance().Get();
    auto level = nodes ? nodes->GetCurrentLevelData() : nullptr;
    if (auto* image = _chapterImage.Get(); image && level) image->SetSprite(level->ChapterSprite());
}

void MatchStartPanel::CountDown_SearchPlayers_OnSecondPassed() {
    StartRoutine(ShowFoundPlayer());
}

Engine::Routine MatchStartPanel::ShowFoundPlayer() {
    // The short random wait keeps heads from popping up exactly on the second. It is at most half
    // a second, so the reveals of successive ticks stay in order.
    co_await Engine::WaitForSeconds(_random.Range(MinPlayerFoundDuration, MaxPlayerFoundDuration));
    if (auto* head = Head(_foundPlayers)) head->SetTrigger(Appear);
    ++_foundPlayers;
    // With four heroes the count goes from 1 to 4 after three reveals, and the third one ends the
    // search early, before its countdown has to run out.
    if (_foundPlayers >= _numberOfHeroes) StartRoutine(SkillsObtained());
}

void MatchStartPanel::CountDown_SearchPlayers_OnCountDownEnded() {
    // Time ran out first, so the heads still missing appear together. With two players found,
    // heads 2 and 3 are triggered; the count itself is left as it is.
    for (int head = _foundPlayers; head <= 3; ++head)
        if (auto* animator = Head(head)) animator->SetTrigger(Appear);
    StartRoutine(SkillsObtained());
}

void MatchStartPanel::RemoveSearchHandlers() {
    if (auto* search = _searchCountDown.Get()) {
        search->OnCountDownEnded.Remove(this, &MatchStartPanel::CountDown_SearchPlayers_OnCountDownEnded);
        search->OnSecondPassed.Remove(this, &MatchStartPanel::CountDown_SearchPlayers_OnSecondPassed);
    }
}

Engine::Routine MatchStartPanel::SkillsObtained() {
    if (auto* text = _searchingText.Get()) text->SetText(AllPlayersFound);
    if (auto* icon = _searchingIcon.Get()) icon->SetActive(false);
    if (auto* icon = _loadingIcon.Get()) icon->SetActive(true);
    // Leaving is closed off before the wait below, so a click can't start the menu load once the
    // match is settled.
    if (auto* cancel = _cancelButton.Get()) {
        cancel->Disable();
        cancel->gameObject()->SetActive(false);
    }
    // The search countdown may still be running when the last player is found. Detached here, it
    // can't start this routine again or reveal further heads during the wait.
    RemoveSearchHandlers();

    co_await Engine::WaitForSeconds(AllPlayersFoundDuration);

    if (auto* animator = _animator.Get()) animator->SetTrigger(GameMasterTrigger);
    // The first of these routines to get here ends every other (late head updates, repeats of itself).
    StopAllRoutines();
    if (auto* music = Application::Sound::MusicManager::Instance().Get()) music->FadeOutMusic();
    if (!_isTutorial) {
        if (auto* cards = _skillShowPanel.Get()) cards->Show();
        // Started after the stop above, which would otherwise end the sounds too.
        StartRoutine(PlayRouletteSounds());
    }
    if (auto* hint = _gameMasterHintPanel.Get()) {
        auto* quests = Quest::QuestManager::Instance();
        hint->Show(quests ? quests->Description() : std::string());
    }
    if (auto* display = UI::UIManager::Instance()) display->ShowUI();
    // In the tutorial this phase ends at once, and the hint that follows takes over the skill
    // show's duration. With the default times that makes 0 + 3 seconds there, against 3 + 3 in a
    // normal match.
    CountDown* skillShow = NewCountDown(_isTutorial ? 0.0f : _showSkillsTime);
    skillShow->OnCountDownEnded.Add(this, &MatchStartPanel::CountDown_ShowSkills_OnCountDownEnded);
    skillShow->OnSecondPassed.Add(this, &MatchStartPanel::CountDown_ShowSkills_OnSecondPassed);
    skillShow->StartCounting();
    _skillShowCountDown = skillShow;
}

Engine::Routine MatchStartPanel::PlayRouletteSounds() {
    // Rounded down so that the sounds don't outlast the spin: 2 seconds at a sixth of a second
    // each give 12 sounds. A spin shorter than one step gives none.
    const int count = int(std::floor(_showSkillsRandomiserTime / RouletteChangeTime));
    for (int i = 0; i < count; ++i) {
        if (auto* sounds = Sounds()) sounds->PlayUpgradeTalentButtonSound();
        co_await Engine::WaitForSeconds(RouletteChangeTime);
    }
}

void MatchStartPanel::CountDown_ShowSkills_OnSecondPassed() {
    ++_showSkillCountdownTimer;
    // With a spin of 2 seconds the first tick compares 2 with 1 and lets the cards turn, and the
    // second stops them. The stopping routine runs on this panel, so a stop of all the panel's
    // routines ends it as well.
    if (_showSkillsRandomiserTime <= float(_showSkillCountdownTimer))
        if (auto* cards = _skillShowPanel.Get()) StartRoutine(cards->StopAnimator());
}

void MatchStartPanel::ShowGameMaster() {
    if (!_isTutorial)
        if (auto* cards = _skillShowPanel.Get()) cards->MoveToFinalPlace();
    if (auto* display = UI::UIManager::Instance()) display->ShowPanelAppearAnimations();
    // The finished skill show lets go of its handlers before the hint's countdown is made, so it
    // can't lead into this phase twice.
    if (auto* skillShow = _skillShowCountDown.Get()) {
        skillShow->OnCountDownEnded.Remove(this, &MatchStartPanel::CountDown_ShowSkills_OnCountDownEnded);
        skillShow->OnSecondPassed.Remove(this, &MatchStartPanel::CountDown_ShowSkills_OnSecondPassed);
    }
    CountDown* gameMaster = NewCountDown(_isTutorial ? _showSkillsTime : _gameMasterTime);
    gameMaster->OnCountDownEnded.Add(this, &MatchStartPanel::CountDown_GameMaster_OnCountDownEnded);
    gameMaster->OnSecondPassed.Add(this, &MatchStartPanel::CountDown_GameMaster_OnSecondPassed);
    gameMaster->StartCounting();
    _gameMasterCountDown = gameMaster;
}

void MatchStartPanel::ShowGameStartCountdown() {
    if (auto* hint = _gameMasterHintPanel.Get()) hint->Hide();
    // The full number is shown and beeped at once, before the first second has passed. From 3 the
    // label then reads 2 and 1.
    _gameStartCountdownTimer = _gameStartCountdownTime;
    if (auto* text = _countdownText.Get()) {
        text->SetEnabled(true);
        text->SetText(std::to_string(_gameStartCountdownTimer));
    }
    if (auto* gameMaster = _gameMasterCountDown.Get())
        gameMaster->OnCountDownEnded.Remove(this, &MatchStartPanel::CountDown_GameMaster_OnCountDownEnded);
    // Clears what is left of the skill show, such as a card stop or roulette sounds still waiting.
    StopAllRoutines();
    CountDown* start = NewCountDown(float(_gameStartCountdownTime));
    start->OnCountDownEnded.Add(this, &MatchStartPanel::CountDown_GameStartCountdown_OnCountDownEnded);
    start->OnSecondPassed.Add(this, &MatchStartPanel::CountDown_GameStartCountdown_OnSecondPassed);
    start->StartCounting();
    _gameStartCountdownCountDown = start;
    if (auto* sounds = Sounds()) sounds->PlayCountdownBeepSound();
}

void MatchStartPanel::CountDown_GameStartCountdown_OnSecondPassed() {
    --_gameStartCountdownTimer;
    if (auto* text = _countdownText.Get()) {
        // The label goes dark at zero, so a "0" is never seen, though the beep below still sounds
        // for that tick.
        text->SetEnabled(_gameStartCountdownTimer > 0);
        text->SetText(std::to_string(_gameStartCountdownTimer));
    }
    if (auto* sounds = Sounds()) sounds->PlayCountdownBeepSound();
}

void MatchStartPanel::ShowStart() {
    // Hidden here as well, so the label is gone whether or not the last tick came before the end
    // of the count.
    if (auto* text = _countdownText.Get()) text->SetEnabled(false);
    if (auto* start = _gameStartCountdownCountDown.Get()) {
        start->OnCountDownEnded.Remove(this, &MatchStartPanel::CountDown_GameStartCountdown_OnCountDownEnded);
        start->OnSecondPassed.Remove(this, &MatchStartPanel::CountDown_GameStartCountdown_OnSecondPassed);
    }
    StopAllRoutines();
    // No further countdown follows: from here the sequence waits for the animation's end event.
    if (auto* animator = _animator.Get()) animator->SetTrigger(StartTrigger);
}

void MatchStartPanel::OnMatchStartAnimationEnded() {
    if (OnAnimationEnded.HasListeners()) OnAnimationEnded();
}

void MatchStartPanel::HideSkillShowPanel() {
    if (auto* cards = _skillShowPanel.Get()) cards->Hide();
}

void MatchStartPanel::CancelButton_OnClicked(InteractableButton* button) {
    // Taken off first, so a second click can't start another load.
    if (button) button->OnClicked.Remove(this, &MatchStartPanel::CancelButton_OnClicked);
    // The search must not go on behind the leave: its end would start the skill show, whose routine
    // ends every routine of the panel, the main-menu load among them.
    RemoveSearchHandlers();
    if (auto* search = _searchCountDown.Get()) search->StopCounting();
    StopAllRoutines();
    // Must come after the stop above, which would end the load with the rest.
    StartRoutine(Application::Utils::SceneLoader::LoadMainMenu());
}

}  // namespace Game::Match
