#pragma once
#include <memory>

#include "Game/Equipment/EquipmentPieceInstance.h"
#include "UI/MainMenu/EquipPieceButton.h"
#include "UI/MainMenu/EquipmentPieceButton.h"
#include "UI/MainMenu/LevelUpPieceButton.h"
#include "UI/MainMenu/Popup.h"
#include "UI/MainMenu/UpgradeMaterial.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

namespace UI::MainMenu {

/// The detail popup of one equipment piece: its texts, base stat, the cost of its next upgrade and the
/// Equip / UnEquip and LevelUp buttons. It acts on nothing itself: each button raises an event that
/// the equipment screen answers.
class EquipmentPieceDetail : public Popup {
    AQ_COMPONENT(EquipmentPieceDetail, Popup)
    Engine::Ref<Engine::Animator> _attackCounterAnimator;
    Engine::Ref<Engine::Animator> _hpCounterAnimator;
    Engine::Ref<EquipPieceButton> _equipButton;
    Engine::Ref<Engine::GameObject> _equipButtonIndicator;  ///< badge on Equip: the slot is free
    Engine::Ref<EquipPieceButton> _unEquipButton;
    Engine::Ref<LevelUpPieceButton> _levelUpButton;
    Engine::Ref<EquipmentPieceButton> _equipmentPieceButton;  ///< the piece shown
    Engine::Ref<Engine::Text> _titleText;
    Engine::Ref<Engine::Text> _descriptionText;
    Engine::Ref<Engine::Text> _bonusText;
    Engine::Ref<Engine::Text> _attackText;
    Engine::Ref<Engine::Text> _hpText;
    Engine::Ref<Engine::GameObject> _attackCounter;
    Engine::Ref<Engine::GameObject> _hpCounter;
    Engine::Ref<Engine::Text> _upgradeGoldText;
    Engine::Ref<Engine::Text> _upgradeMaterialsText;
    Engine::Ref<UpgradeMaterial> _upgradeMaterial;
    AQ_FIELDS(_attackCounterAnimator, _hpCounterAnimator, _equipButton, _equipButtonIndicator, _unEquipButton,
              _levelUpButton, _equipmentPieceButton, _titleText, _descriptionText, _bonusText, _attackText,
              _hpText, _attackCounter, _hpCounter, _upgradeGoldText, _upgradeMaterialsText, _upgradeMaterial)

public:
    using Piece = std::shared_ptr<Game::Equipment::EquipmentPieceInstance>;
    static constexpr int WobbleTrigger = Engine::Animator::StringToHash("Wobble");
    static constexpr float RefreshEquipmentPieceTime = 0.1f;

    Engine::Event<Piece> OnEquipButtonClicked;
    Engine::Event<Piece> OnUnEquipButtonClicked;
    Engine::Event<Piece> OnLevelUpButtonClicked;

    /// Fills the window for the piece (a routine: the piece picture follows after
    /// RefreshEquipmentPieceTime). Set IsSlot first.
    Engine::Routine Refresh(Piece piece);
    void Initialize(Piece piece, bool isSlot);

    void EquipButton_OnClick(InteractableButton::InteractableButton* button);
    void UnEquipButton_OnClick(InteractableButton::InteractableButton* button);
    void LevelUpButton_OnClick(InteractableButton::InteractableButton* button);

    /// The piece shown sits in a slot; the equipment screen sets it before each refresh.
    void SetIsSlot(bool isSlot) { _isSlot = isSlot; }
    bool IsSlot() const { return _isSlot; }
    const Piece& EquipmentPieceInstance() const { return _equipmentPieceInstance; }

protected:
    Engine::Routine WaitAndSubscribeButtons() override;
    void UnsubscribeButtons() override;

private:
    void SubscribePieceButtons();
    void UnsubscribePieceButtons();

    bool _isSlot = false;
    Engine::Ref<Engine::Animator> _counterAnimator;  ///< the counter of the piece's base stat
    Piece _equipmentPieceInstance;
};

}  // namespace UI::MainMenu
