/*
 * Turns a match's result into the final screen in two steps. The first stores the rewards, fills
 * the ranking rows and starts the list of animators with the gold; the second builds an item for
 * each piece and material, adds its animator to that list and hands everything to the menu's
 * particle manager. A routine then walks the list to reveal the items in order. The data must be
 * set before the panel is shown, because setting it clears the list that showing extends.
 */
#include "Game/Match/RewardsPanel.h"

#include "Application/Sound/SoundManager.h"
#include "Application/Utils/SceneLoader.h"
#include "Application/Utils/TemplateInstances.h"
#include "Game/Score/ScoreManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "UI/MainMenu/EquipmentMaterial.h"
#include "UI/MainMenu/EquipmentPieceButton.h"
#include "UI/MainMenu/RewardUIParticleManager.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Match::RewardsPanel)

namespace Game::Match {

using Application::Utils::TemplateInstances;

Score::HeroFinalPanelScoreRow* RewardsPanel::Row(int rank) const {
    const Engine::Ref<Score::HeroFinalPanelScoreRow>* rows[] = {&_scoreRow1, &_scoreRow2, &_scoreRow3,
                                                                &_scoreRow4};
    // Ranks count from 0, so first place is rank 0; anything outside 0 to 3 gives null, which
    // callers have to check.
    return rank >= 0 && rank < 4 ? rows[rank]->Get() : nullptr;
}

void RewardsPanel::SetData(bool isTutorial, bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                           const Equipment::EquipmentPieceRewards& equipmentPieceInstanceRewards,
                           const Equipment::EquipmentMaterialRewards& equipmentMaterialsRewards) {
    _isPlayerWinner = isPlayerWinner;
    _equipmentPieceInstanceRewards = equipmentPieceInstanceRewards;
    _equipmentMaterialsRewards = equipmentMaterialsRewards;
    // The menu gets a single sum, while this screen shows the two parts apart: 120 gathered and 50
    // rewarded make 170.
    _totalGold = accumulatedGold + totalRewardedGold;
    if (auto* text = _playButtonText.Get()) text->SetText(isPlayerWinner ? PlayButtonNext : PlayButtonRetry);
    if (auto* text = _winLoseText.Get()) text->SetText(isPlayerWinner ? Win : Lose);
    // All rows start hidden and filling one switches it on, so places without a hero leave no
    // stale row behind.
    for (int rank = 0; rank < 4; ++rank)
        if (auto* row = Row(rank)) row->gameObject()->SetActive(false);
    if (auto* title = _titleBackground.Get())
        title->SetColor(isPlayerWinner ? _winColorTitle : _loseColorTitle);

    auto* heroes = Unit::Hero::HeroManager::Instance();
    auto* scores = Score::ScoreManager::Instance();
    // The tutorial ranks the player alone, who is hero 0.
    const int heroCount = isTutorial ? 1 : 4;
    for (int h = 0; h < heroCount; ++h) {
        Unit::Hero::Hero* hero = heroes ? heroes->GetHero(h) : nullptr;
        if (!hero || !scores) continue;
        // The scores as they stood when the ranking froze, so each row's score agrees with its place.
        FillSlot(hero->Name(), scores->FinalScoreByHero(h), scores->RankByHero(h), h == 0);
    }

    // Emptied so that a repeated call doesn't reveal the items of an earlier result again.
    _rewardAnimators.clear();
    if (auto* coins = _collectedCoins.Get()) {
        coins->Initialize(accumulatedGold);
        _rewardAnimators.emplace_back(coins->GetComponent<Engine::Animator>());
    }
    if (auto* coins = _rewardedCoins.Get()) {
        coins->gameObject()->SetActive(totalRewardedGold > 0);
        coins->Initialize(totalRewardedGold);
        // Without rewarded gold the holder is hidden and kept off the list, or the reveal would
        // spend a sound and a delay on something nobody sees. The gathered gold is listed even at
        // zero.
        if (totalRewardedGold > 0) _rewardAnimators.emplace_back(coins->GetComponent<Engine::Animator>());
    }
    if (auto* particles = _winParticles.Get()) particles->SetActive(isPlayerWinner);
}

void RewardsPanel::FillSlot(const std::string& heroName, int heroScore, int rank, bool isPlayer) {
    Score::HeroFinalPanelScoreRow* row = Row(rank);
    if (!row) {
        Engine::Log::Error("Wrong rank obtained");
        return;
    }
    row->gameObject()->SetActive(true);
    row->Initialize(heroName);
    row->UpdateScore(heroScore);
    // A negative score marks a disqualified hero, so zero still counts as a normal result.
    if (heroScore < 0) row->Disqualify();
    if (isPlayer)
        row->UpdateColor(_isPlayerWinner ? _winColorTitle : _loseColorTitle,
                         _isPlayerWinner ? _winColor : _loseColor);
}

void RewardsPanel::Show() {
    // Lets the buttons work again each time the panel is shown.
    _isLoading = false;
    // Switched on first: the items made under it wake now, before they are set up as rewards.
    Panel::Show();
    Engine::Transform* container = _rewardsContainer.Get();
    std::vector<Engine::SpriteRef> pieceSprites, materialSprites;
    for (const auto& piece : _equipmentPieceInstanceRewards) {
        auto* button = TemplateInstances::Create<UI::MainMenu::EquipmentPieceButton>(
            _equipmentPieceButtonPrefab, container, *this);
        // A piece that can't be built is left out of both the reveal and the sprites sent to the
        // menu, and the others go on.
        if (!button) continue;
        button->Initialize(piece, false, false, true);
        // The piece is only on display here, so it neither sounds nor reacts to a press.
        button->DisableSound();
        button->Disable();
        _rewardAnimators.emplace_back(button->GetComponent<Engine::Animator>());
        pieceSprites.push_back(button->GetSprite());
    }
    // One item stands for each kind of material and carries its amount, so 5 units of a kind take
    // one step of the reveal.
    for (const auto& [kind, units] : _equipmentMaterialsRewards) {
        auto* material = TemplateInstances::Create<UI::MainMenu::EquipmentMaterial>(_equipmentMaterialPrefab,
                                                                                    container, *this);
        if (!material) continue;
        material->Initialize(kind, true);
        material->UpdateAmount(units);
        _rewardAnimators.emplace_back(material->GetComponent<Engine::Animator>());
        materialSprites.push_back(material->GetSprite());
    }
    // Queued before the reveal starts, so leaving halfway through the animations still brings the
    // full rewards to the menu.
    if (auto* particles = UI::MainMenu::RewardUIParticleManager::Instance().Get())
        particles->AddRewardsForNextMainMenuScreen(_totalGold, pieceSprites, materialSprites);
    StartRoutine(RevealRewards());
}

Engine::Routine RewardsPanel::RevealRewards() {
    // Gold comes first, then pieces, then materials. The sound leads its item by one delay of 0.15
    // seconds, so the first appears after 0.15 and the fifth after 0.75.
    for (size_t i = 0; i < _rewardAnimators.size(); ++i) {
        if (auto* sounds = Application::Sound::SoundManager::Instance().Get())
            sounds->PlayHeroCollectXpSound();
        co_await Engine::WaitForSeconds(RewardAnimationDelay);
        // Looked up after the wait, since the item may have gone in the meantime; a missing one
        // still takes its turn.
        if (auto* animator = _rewardAnimators[i].Get()) animator->SetTrigger(Appear);
    }
}

void RewardsPanel::PlayAgain() {
    if (_isLoading) return;
    // Set before the load starts, so a second press while it runs returns above.
    _isLoading = true;
    StartRoutine(Application::Utils::SceneLoader::LoadChapter1Level1());
}

}  // namespace Game::Match
