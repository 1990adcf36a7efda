#pragma once
#include <memory>
#include <vector>

#include "Application/Data/Equipment/Equipment.h"
#include "Application/Utils/PersistentManager.h"
#include "engine/core/Event.h"

namespace Application::Data::Equipment {

/// The equipment record (six slots and an inventory), held in memory and saved whole as JSON after
/// every change, and the catalogue of every piece kind. Owned pieces whose Id the catalogue lacks are
/// kept and saved, but add no stats and cannot be equipped or unequipped.
class EquipmentDataManager : public Utils::PersistentManager<EquipmentDataManager> {
    AQ_COMPONENT(EquipmentDataManager, Utils::PersistentManager<EquipmentDataManager>)
    std::vector<std::shared_ptr<const EquipmentPieceData>> _equipmentPiecesPool;  ///< the catalogue
    AQ_FIELDS(_equipmentPiecesPool)

public:
    static constexpr const char* NumberOfEquipmentUpgrades = "NumberOfEquipmentUpgrades";
    static constexpr const char* EquipmentKey = "Equipment";
    /// Where saved text that needed repair is kept before the repaired record overwrites it: this key,
    /// then "EquipmentBackup2", "EquipmentBackup3", ... (an older backup is never overwritten).
    static constexpr const char* EquipmentBackup = "EquipmentBackup";
    using Piece = Equipment::Piece;

    Engine::Event<> OnPieceEquipped;
    Engine::Event<> OnPieceUnEquipped;

    /// Checks the catalogue once its fields are read.
    void OnAfterDeserialize() override;

    /// The live slots (not a copy), indexed by EquipmentPieceType.
    const Equipment::Slots& GetEquippedPieces() const { return _equipment->_equippedPieceInstances; }
    /// The live inventory.
    const std::vector<Piece>& GetInventoryPieces() const { return _equipment->_inventoryPieceInstances; }
    /// The piece in a slot; nothing for an index outside 0..5.
    Piece GetSlotPiece(int slotIndex) const;
    bool IsSlotEmpty(EquipmentPieceType type) const;
    /// Some inventory piece belongs to a slot that is empty (something could be equipped).
    bool HasEmptySlots() const;
    /// Some inventory piece is new (slots are not looked at).
    bool HasNewEquipmentPieces() const;
    /// The first catalogue entry with this Id, or nothing.
    std::shared_ptr<const EquipmentPieceData> GetEquipmentPieceData(int id) const;
    const std::vector<std::shared_ptr<const EquipmentPieceData>>& GetEquipmentPiecesPool() const {
        return _equipmentPiecesPool;
    }

    /// Puts the piece into its slot (the previous one goes to the inventory), saves, raises
    /// OnPieceEquipped. A piece whose Id is not in the catalogue changes nothing.
    void EquipPiece(const Piece& piece);
    /// Moves the piece from its slot to the inventory, saves, raises OnPieceUnEquipped. A piece that is
    /// not the one in its slot changes nothing.
    void UnEquipPiece(const Piece& piece);
    void AddPieceToInventory(const Piece& piece);
    /// Appends every piece in order, then saves once (also for an empty list).
    void AddPieceListToInventory(const std::vector<Piece>& pieces);
    void UnsetNewEquipmentPiece(const Piece& piece);
    /// Writes the live record to the store.
    void SaveEquipment();
    /// Forgets the record and starts a new, empty one.
    void Clear();
    /// Puts the live record back to the saved one, after a change whose save failed (a full disk), so
    /// that a later save cannot store what was never paid for.
    void ReloadSavedEquipment() { LoadEquipment(); }
    int GetNumberOfEquipmentUpgrades() const;
    void IncreaseNumberOfEquipmentUpgrades();

    /// The rules a catalogue must keep (at least one piece, no empty entries, unique Ids).
    static void ValidatePool(const std::vector<std::shared_ptr<const EquipmentPieceData>>& pool,
                             const Engine::AssetValidation& v);

protected:
    void AwakeAfterKeep() override { LoadEquipment(); }

private:
    void LoadEquipment();
    /// Stores `text` under the first free backup key (or finds the one that already holds it).
    static std::string KeepBackup(const std::string& text);
    const EquipmentPieceData* Find(int id) const;

    std::unique_ptr<Equipment> _equipment = std::make_unique<Equipment>();
};

}  // namespace Application::Data::Equipment
