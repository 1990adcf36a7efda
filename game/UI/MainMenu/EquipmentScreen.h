#pragma once
#include <array>
#include <memory>

#include "Application/Data/Equipment/EquipmentPieceData.h"
#include "Game/Equipment/EquipmentManager.h"
#include "Game/Unit/Hero/HeroStats.h"
#include "UI/MainMenu/EquipmentMaterial.h"
#include "UI/MainMenu/EquipmentPieceButton.h"
#include "UI/MainMenu/EquipmentPieceDetail.h"
#include "engine/core/Event.h"
#include "engine/serialize/Template.h"
#include "engine/ui/Text.h"

namespace UI::MainMenu {

/// The EQUIPMENT tab: the hero's six slots, the inventory, the six material counters and the hero's
/// total attack and health. A tapped piece opens the detail popup, whose buttons equip, unequip or
/// upgrade it here. The screen keeps no state of its own: every refresh reads the stores again.
class EquipmentScreen : public Engine::Behaviour {
    AQ_COMPONENT(EquipmentScreen, Engine::Behaviour)
    Engine::Ref<Game::Unit::Hero::HeroStats> _heroStats;  ///< the totals shown
    Engine::Ref<Game::Equipment::EquipmentManager> _equipmentManager;
    std::array<Engine::Ref<EquipmentPieceButton>, 6> _equippedPieceSlotButtons;  ///< by EquipmentPieceType
    Engine::Ref<Engine::Transform> _inventoryContainer;  ///< holds one button per inventory piece
    Engine::TemplateRef _equipmentPieceButtonPrefab;
    Engine::Ref<Engine::Text> _totalAttackText;
    Engine::Ref<Engine::Text> _totalHpText;
    Engine::Ref<EquipmentPieceDetail> _equipmentPieceDetail;
    std::array<Engine::Ref<EquipmentMaterial>, 6> _equipmentMaterials;  ///< by EquipmentPieceType
    AQ_FIELDS(_heroStats, _equipmentManager, _equippedPieceSlotButtons, _inventoryContainer,
              _equipmentPieceButtonPrefab, _totalAttackText, _totalHpText, _equipmentPieceDetail,
              _equipmentMaterials)

public:
    using Piece = std::shared_ptr<Game::Equipment::EquipmentPieceInstance>;
    using PieceType = Application::Data::Equipment::EquipmentPieceType;

    /// An inventory piece was opened.
    Engine::Event<> OnEquipmentPieceButtonClicked;
    /// The screen was left and the inventory's new flags cleared.
    Engine::Event<> OnPiecesUnsetAsNew;

    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    void LoadInventory();
    void LoadMaterials();
    void LoadSlots();
    void LoadSlot(PieceType type);
    void LoadStats();

    void InventoryEquipmentPieceButton_OnClicked(InteractableButton::InteractableButton* button);
    void SlotEquipmentPieceButton_OnClicked(InteractableButton::InteractableButton* button);
    void EquipmentPieceDetailPanel_OnEquipButtonClicked(Piece piece);
    void EquipmentPieceDetailPanel_OnUnEquipButtonClicked(Piece piece);
    /// Pays for the piece's next level and raises it. Refused (with a warning) when the piece is at its
    /// top level or the gold or materials no longer cover the cost: the popup's button may be pressed
    /// again before it has refreshed.
    void EquipmentPieceDetailPanel_OnLevelUpButtonClicked(Piece piece);
    /// Reports an upgrade: the piece's new level and the upgrades counted with it, then the gold spent
    /// and (when it cost any) the materials.
    void SendAnalytics(const Piece& piece, int goldCost, int materialCost,
                       const Application::Data::Equipment::EquipmentPieceData& data);

private:
    /// The piece's catalogue entry; a warning naming the Id when there is none.
    std::shared_ptr<const Application::Data::Equipment::EquipmentPieceData> DataOf(const Piece& piece,
                                                                                   const char* what) const;
    void OpenDetail(EquipmentPieceButton& button);
};

}  // namespace UI::MainMenu
