#pragma once
#include <string>
#include <vector>

#include "Game/Equipment/EquipmentRewards.h"
#include "Game/Score/HeroFinalPanelScoreRow.h"
#include "UI/MainMenu/RewardCoinsHolder.h"
#include "UI/Panel.h"
#include "engine/animation/Animator.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Match {

/// The last screen of a match: the final ranking, the player's gold, pieces and materials revealed one
/// after another, handed to the main menu's reward fly-in, and the play-again and leave buttons (only
/// the first press of either does anything).
class RewardsPanel : public UI::Panel {
    AQ_COMPONENT(RewardsPanel, UI::Panel)
    Engine::Ref<Engine::Image> _titleBackground;
    Engine::Ref<Engine::Text> _winLoseText;
    Engine::Ref<Engine::Text> _playButtonText;
    Engine::Ref<Score::HeroFinalPanelScoreRow> _scoreRow1;  ///< first place
    Engine::Ref<Score::HeroFinalPanelScoreRow> _scoreRow2;
    Engine::Ref<Score::HeroFinalPanelScoreRow> _scoreRow3;
    Engine::Ref<Score::HeroFinalPanelScoreRow> _scoreRow4;
    Engine::Color _winColor = Engine::Color::White();  ///< the player's row on a win
    Engine::Color _winColorTitle = Engine::Color::White();
    Engine::Color _loseColor = Engine::Color::White();
    Engine::Color _loseColorTitle = Engine::Color::White();
    Engine::Ref<Engine::Transform> _rewardsContainer;              ///< holds the reward items
    Engine::TemplateRef _equipmentPieceButtonPrefab;               ///< carries an EquipmentPieceButton
    Engine::TemplateRef _equipmentMaterialPrefab;                  ///< carries an EquipmentMaterial
    Engine::Ref<UI::MainMenu::RewardCoinsHolder> _collectedCoins;  ///< the gathered gold
    Engine::Ref<UI::MainMenu::RewardCoinsHolder> _rewardedCoins;   ///< rank and completion gold
    Engine::Ref<Engine::GameObject> _winParticles;                 ///< shown on a win
    AQ_FIELDS(_titleBackground, _winLoseText, _playButtonText, _scoreRow1, _scoreRow2, _scoreRow3, _scoreRow4,
              _winColor, _winColorTitle, _loseColor, _loseColorTitle, _rewardsContainer,
              _equipmentPieceButtonPrefab, _equipmentMaterialPrefab, _collectedCoins, _rewardedCoins,
              _winParticles)
    AQ_METHODS(PlayAgain)

public:
    static constexpr const char* PlayButtonRetry = "Retry";
    static constexpr const char* PlayButtonNext = "Play Next";
    static constexpr const char* Win = "Victory";
    static constexpr const char* Lose = "Defeat";
    static constexpr float RewardAnimationDelay = 0.15f;
    static constexpr int Appear = Engine::Animator::StringToHash("Appear");

    void Initialize() {}
    /// Fills the ranking and the gold; the match display calls it when the end banner shows.
    void SetData(bool isTutorial, bool isPlayerWinner, int accumulatedGold, int totalRewardedGold,
                 const Equipment::EquipmentPieceRewards& equipmentPieceInstanceRewards,
                 const Equipment::EquipmentMaterialRewards& equipmentMaterialsRewards);
    /// Builds the reward items, queues the rewards for the menu, shows the panel and reveals them.
    void Show() override;
    /// Loads the arena for the saved node, once (shared with the leave button's Exit).
    void PlayAgain();

    Score::HeroFinalPanelScoreRow* Row(int rank) const;
    int TotalGold() const { return _totalGold; }
    /// The reward items' animation state machines, in reveal order.
    const std::vector<Engine::Ref<Engine::Animator>>& RewardAnimators() const { return _rewardAnimators; }

private:
    void FillSlot(const std::string& heroName, int heroScore, int rank, bool isPlayer);
    Engine::Routine RevealRewards();

    bool _isPlayerWinner = false;
    Equipment::EquipmentPieceRewards _equipmentPieceInstanceRewards;
    Equipment::EquipmentMaterialRewards _equipmentMaterialsRewards;
    std::vector<Engine::Ref<Engine::Animator>> _rewardAnimators;
    int _totalGold = 0;
};

}  // namespace Game::Match
