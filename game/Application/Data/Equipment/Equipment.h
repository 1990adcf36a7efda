#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Application/Data/Equipment/EquipmentPieceData.h"
#include "Game/Equipment/EquipmentPieceInstance.h"

namespace Application::Data::Equipment {

/// The player's equipment: six slots indexed by EquipmentPieceType and an inventory in the order pieces
/// were added. Saved as compact JSON:
/// {"_equippedPieceInstances":[{"Id":-1,"Level":-1,"IsNew":false},...6],"_inventoryPieceInstances":[...]}
class Equipment {
    static constexpr int NumberOfSlots = 6;

public:
    using Piece = std::shared_ptr<Game::Equipment::EquipmentPieceInstance>;
    using Slots = std::array<Piece, NumberOfSlots>;
    /// The catalogue look-up by Id (nothing for an unknown Id).
    using Catalogue = std::function<const EquipmentPieceData*(int id)>;

    /// Six separate empty-slot markers and an empty inventory.
    Equipment();

    Slots _equippedPieceInstances;
    std::vector<Piece> _inventoryPieceInstances;

    const Slots& GetEquippedPieceInstances() const { return _equippedPieceInstances; }
    const std::vector<Piece>& GetInventoryPieceInstances() const { return _inventoryPieceInstances; }
    void SetEquippedPieceInstances(Slots slots) { _equippedPieceInstances = std::move(slots); }
    void SetInventoryPieceInstances(std::vector<Piece> pieces) {
        _inventoryPieceInstances = std::move(pieces);
    }

    /// Puts the piece into the slot of its kind; a piece already there goes to the end of the inventory,
    /// and the piece itself leaves the inventory (by identity) if it was there.
    void EquipPiece(const Piece& piece, EquipmentPieceType slot);
    /// Moves the slot's piece to the end of the inventory and leaves an empty-slot marker.
    void UnEquipPiece(int slotIndex);
    void AddPieceToInventory(const Piece& piece);

    std::string ToJson() const;

    /// A record read back from saved text, with what had to be repaired (empty when the text was sound).
    struct ReadResult {
        std::unique_ptr<Equipment> record;
        std::vector<std::string> repairs;
    };
    /// Reads saved text leniently: unreadable pieces, unknown Ids and missing slots are repaired (and
    /// listed) without losing the pieces that can be read; levels are kept within 0..29.
    static ReadResult FromJson(const std::string& text, const Catalogue& catalogue);
};

}  // namespace Application::Data::Equipment
