#pragma once
#include <array>
#include <memory>

#include "Application/Data/Equipment/EquipmentPieceData.h"
#include "Game/Equipment/EquipmentPieceInstance.h"
#include "UI/InteractableButton/InteractableButton.h"
#include "engine/core/AssetRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI::MainMenu {

/// One equipment piece on screen: a slot of the equipment screen, a piece of its inventory, the piece
/// of the detail popup or a reward of the match's rewards panel.
class EquipmentPieceButton : public ::UI::InteractableButton::InteractableButton {
    AQ_COMPONENT(EquipmentPieceButton, ::UI::InteractableButton::InteractableButton)
    bool _isSlot = false;                   ///< one of the six slots
    Engine::Ref<Engine::Image> _slotIcon;   ///< picture of the piece's kind
    Engine::Ref<Engine::Image> _pieceIcon;  ///< picture of the piece
    Engine::Ref<Engine::Text> _levelText;
    Engine::Ref<Engine::GameObject> _filledSlot;
    Engine::Ref<Engine::GameObject> _emptySlot;
    std::array<Engine::SpriteRef, 6> _equipmentTypeSprites;  ///< by EquipmentPieceType
    Engine::Ref<Engine::GameObject> _upgradeArrow;           ///< shown when the slot's piece can be upgraded
    Engine::Ref<Engine::Animator> _upgradeArrowAnimator;
    Engine::Ref<Engine::GameObject> _newPieceIndicator;
    AQ_FIELDS(_isSlot, _slotIcon, _pieceIcon, _levelText, _filledSlot, _emptySlot, _equipmentTypeSprites,
              _upgradeArrow, _upgradeArrowAnimator, _newPieceIndicator)

public:
    using Piece = std::shared_ptr<Game::Equipment::EquipmentPieceInstance>;
    static constexpr const char* Level = "Lv.";
    /// Levels run 0 to 29; the top one shows as Lv.30.
    static constexpr int MaxEquipmentLevel = 30;
    static constexpr int AnimationLayer = -1;
    static constexpr float AnimationTime = 0.0f;
    static constexpr int Idle = Engine::Animator::StringToHash("Idle");
    // Normal is both the trigger of InteractableButton and the state that Empty plays: the button's
    // animation has a parameter and a state of that name.

    void OnEnable() override;

    /// Shows the piece. A piece whose Id the catalogue lacks keeps the template's looks.
    void Initialize(Piece piece, bool animateClick, bool isInventoryPiece, bool isReward);
    /// An empty slot: not clickable, no arrow, no badge.
    void Empty();
    /// An inventory piece that is new, or whose kind's slot is empty.
    bool CanShowNewItemIndicator() const;
    /// A slot piece below level 29 whose upgrade the current gold and materials pay for.
    bool CanShowUpgradeArrow() const;

    const Piece& EquipmentPieceInstance() const { return _equipmentPieceInstance; }
    bool IsSlot() const { return _isSlot; }
    /// The piece picture shown.
    const Engine::SpriteRef& GetSprite() const;
    void DisableSound() { _playSounds = false; }

private:
    Piece _equipmentPieceInstance;
    std::shared_ptr<const Application::Data::Equipment::EquipmentPieceData> _equipmentPieceData;
    bool _isInventoryPiece = false;
    /// Shown by Initialize (not as a reward) or Empty: played again when the button comes live, since an
    /// animator that is not live yet (the screen refreshes as it is switched on) ignores the call.
    bool _shown = false;
    bool _empty = false;  ///< Empty was the last set-up
};

}  // namespace UI::MainMenu
