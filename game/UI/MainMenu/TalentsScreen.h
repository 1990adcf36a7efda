#pragma once
#include <array>
#include <memory>

#include "Application/Data/Unit/Hero/Talent/TalentsData.h"
#include "UI/InteractableButton/UpgradeTalentButton.h"
#include "engine/animation/Animator.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI::MainMenu {

/// The PATH tab: the hero's nine talents as cards, and one paid upgrade at a time. The player pays the
/// next upgrade's gold, a roulette lights the cards in turn and the card it stops on gains a level; the
/// first upgrade ever lands on Glory. While the roulette and its result panel run, the tab bar is locked
/// (it listens to OnTalentUpgradeStarted and OnTalentUpgradeEnded).
class TalentsScreen : public Engine::Behaviour {
    AQ_COMPONENT(TalentsScreen, Engine::Behaviour)
    static constexpr size_t Cards = 9;  // one per TalentType
    template <class T>
    using PerTalent = std::array<Engine::Ref<T>, Cards>;

    bool _isLockEnabled = false;  ///< the lock panel covers the screen until the tutorial is won
    std::shared_ptr<const Application::Data::Unit::Hero::Talent::TalentsData> _talentsData;
    Engine::SpriteRef _lockedTalent;  ///< icon of a talent not yet obtained
    Engine::Ref<Engine::GameObject> _lockedPanel;
    Engine::Ref<InteractableButton::UpgradeTalentButton> _upgradeTalentButton;
    Engine::Ref<Engine::Animator> _upgradedTalentPanelAnimator;  ///< the result panel's
    Engine::Ref<Engine::Text> _upgradeCostText;
    Engine::Ref<Engine::Text> _numberOfUpgradesText;
    PerTalent<Engine::Text> _talentNameTexts;
    PerTalent<Engine::Text> _talentLevelTexts;
    PerTalent<Engine::Text> _talentDescriptionTexts;
    PerTalent<Engine::Image> _talentIcons;
    PerTalent<Engine::Image> _talentBackground;
    PerTalent<Engine::Image> _talentGlowBackground;
    PerTalent<Engine::Animator> _talentAnimators;  ///< glow, select, tooltip
    PerTalent<Engine::Button> _talentButtons;      ///< a tap on card i calls OnTalentPressed(i)
    Engine::Ref<Engine::Image> _upgradedTalentIcon;
    Engine::Ref<Engine::Text> _upgradedTalentLevelText;
    Engine::Ref<Engine::Text> _upgradedTalentNameText;
    Engine::Ref<Engine::Text> _upgradedTalentDescriptionText;
    Engine::Color _lockedBackgroundColor{0.35f, 0.35f, 0.4f, 1.0f};
    Engine::Color _obtainedBackgroundColor = Engine::Color::White();
    AQ_FIELDS(_isLockEnabled, _talentsData, _lockedTalent, _lockedPanel, _upgradeTalentButton,
              _upgradedTalentPanelAnimator, _upgradeCostText, _numberOfUpgradesText, _talentNameTexts,
              _talentLevelTexts, _talentDescriptionTexts, _talentIcons, _talentBackground,
              _talentGlowBackground, _talentAnimators, _talentButtons, _upgradedTalentIcon,
              _upgradedTalentLevelText, _upgradedTalentNameText, _upgradedTalentDescriptionText,
              _lockedBackgroundColor, _obtainedBackgroundColor)
    AQ_METHODS(OnUpgradeTalentPressed, OnUpgradedTalentPanelScreenPressed)

public:
    using TalentsData = Application::Data::Unit::Hero::Talent::TalentsData;
    static constexpr const char* Max = "Max";
    static constexpr const char* Level = "Lv.";
    static constexpr const char* Times = "times";
    static constexpr const char* Locked = "Locked";
    static constexpr const char* Upgraded = "Upgraded";
    static constexpr int RouletteIterations = 10;
    static constexpr float RouletteIterationDuration = 0.1f;
    static constexpr float UpgradedTalentPanelWaitTime = 0.5f;
    static constexpr int Glow = Engine::Animator::StringToHash("Glow");
    static constexpr int Select = Engine::Animator::StringToHash("Select");
    static constexpr int ShowTooltip = Engine::Animator::StringToHash("ShowTooltip");
    static constexpr int HideTooltip = Engine::Animator::StringToHash("HideTooltip");
    static constexpr int Show = Engine::Animator::StringToHash("Show");
    static constexpr int Hide = Engine::Animator::StringToHash("Hide");

    Engine::Event<> OnTalentUpgradeStarted;
    Engine::Event<> OnTalentUpgradeEnded;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    void RefreshLockedPanel();
    void RefreshTalents();
    void RefreshTalent(int talentIndex);
    void RefreshNumberOfTalentUpgrades();
    void RefreshUpgradeButton();
    void RefreshUpgradedTalent(int talentIndex, int numberOfTalentUpgrades);
    void ResetTooltip();
    /// A talent below its top level, drawn uniformly; -1 when every talent is at its top.
    int ChooseRandomTalent() const;
    Engine::Routine RouletteAnimation(int numberOfTalentUpgrades);

    /// A tap on card `talentIndex`: shows its tooltip.
    void OnTalentPressed(int talentIndex);
    /// The upgrade button's press (bound to its platform button, so it runs before the button's own
    /// click disables it).
    void OnUpgradeTalentPressed();
    /// A tap on the result panel.
    void OnUpgradedTalentPanelScreenPressed();

    /// The price of the next upgrade, or NoUpgrade when none can be offered: every talent is at its top
    /// level, or the price list has no entry for the upgrade after it.
    static int NextUpgradeCost(const TalentsData* data);
    static constexpr int NoUpgrade = -1;

    bool IsDoingRouletteAnimation() const { return _isDoingRouletteAnimation; }

private:
    bool IsBelowTopLevel(int talentIndex) const;

    bool _isDoingRouletteAnimation = false;
    bool _isResultShown = false;  ///< the result panel shows and waits for its tap
    bool _isUpgradeButtonEnabled = false;
    int _tooltipTalentIndex = -1;
};

}  // namespace UI::MainMenu
