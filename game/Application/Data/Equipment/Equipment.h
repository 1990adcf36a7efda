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
/// were added. Saved as compact JSON from its field list:
/// {"_equippedPieceInstances":[{"Id":-1,"Level":-1,"IsNew":false},...6],"_inventoryPieceInstances":[...]}
///
/// A slot always holds a piece (an empty-slot marker when free) and the inventory holds no markers.
/// Pieces whose Id the catalogue does not know (a content update renumbered or removed them) are kept
/// where they are and saved with the rest; they add nothing to the stats and cannot be equipped.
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
    AQ_RECORD(Equipment, _equippedPieceInstances, _inventoryPieceInstances)

    const Slots& GetEquippedPieceInstances() const { return _equippedPieceInstances; }
    const std::vector<Piece>& GetInventoryPieceInstances() const { return _inventoryPieceInstances; }
    /// A missing slot piece becomes an empty-slot marker.
    void SetEquippedPieceInstances(Slots slots);
    /// Missing pieces are left out.
    void SetInventoryPieceInstances(std::vector<Piece> pieces);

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
    /// Reads saved text leniently, keeping every piece that can be read: unreadable values, missing
    /// slots and pieces in another kind's slot (moved to the inventory) are repaired and listed; levels
    /// are kept within 0..29. Unknown Ids are not a repair: those pieces stay as they are.
    static ReadResult FromJson(const std::string& text, const Catalogue& catalogue);
};

}  // namespace Application::Data::Equipment
