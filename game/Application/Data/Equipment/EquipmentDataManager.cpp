/*
 * Holds the player's equipment record in memory and mirrors it to PlayerPrefs as one JSON text.
 * The record is loaded when the component awakes, and changes go through it, then to the store,
 * then to the event, so listeners run after the save call. Owned pieces carry an Id, which is
 * looked up in the catalogue pool to learn the slot; equipping and unequipping stop early when
 * that lookup fails. Text that needed repair is copied to a backup key before the repaired record
 * is saved.
 */
#include "Application/Data/Equipment/EquipmentDataManager.h"

#include <climits>
#include <set>

#include "Application/Data/TableRules.h"
#include "Application/Utils/ComponentValidation.h"
#include "Application/Utils/SavedValues.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Data::Equipment::EquipmentDataManager)

namespace Application::Data::Equipment {

using Engine::PlayerPrefs;

void EquipmentDataManager::ValidatePool(const std::vector<std::shared_ptr<const EquipmentPieceData>>& pool,
                                        const Engine::AssetValidation& v) {
    if (pool.empty()) v.Fail("_equipmentPiecesPool", "must hold at least one piece (rewards draw from it)");
    RequireNoEmptyEntries(v, "_equipmentPiecesPool", pool);
    // Lookups return the first match, so a second entry with the same Id could never be found. The
    // failure points at the later one: Ids 4, 7, 4 are reported at index 2.
    std::set<int> ids;
    for (size_t i = 0; i < pool.size(); ++i)
        if (!ids.insert(pool[i]->Id()).second)
            v.Fail(
                "_equipmentPiecesPool/" + std::to_string(i),
                "the Id " + std::to_string(pool[i]->Id()) + " is used twice (" + pool[i]->assetPath() + ")");
}

void EquipmentDataManager::OnAfterDeserialize() {
    Utils::ComponentValidation::Run(
        *this, [&](const Engine::AssetValidation& v) { ValidatePool(_equipmentPiecesPool, v); });
}

// Returns a borrowed pointer: the temporary shared pointer is gone on return, and the pool keeps
// the asset alive.
const EquipmentPieceData* EquipmentDataManager::Find(int id) const {
    return GetEquipmentPieceData(id).get();
}

std::shared_ptr<const EquipmentPieceData> EquipmentDataManager::GetEquipmentPieceData(int id) const {
    // The null test is needed because empty entries are reported at load but not removed from the
    // pool.
    for (auto& data : _equipmentPiecesPool)
        if (data && data->Id() == id) return data;
    return nullptr;
}

EquipmentDataManager::Piece EquipmentDataManager::GetSlotPiece(int slotIndex) const {
    const auto& slots = GetEquippedPieces();
    if (slotIndex < 0 || size_t(slotIndex) >= slots.size()) return nullptr;
    return slots[size_t(slotIndex)];
}

// A slot counts as empty in two forms: no piece object at all, or a piece that carries the empty
// marker.
bool EquipmentDataManager::IsSlotEmpty(EquipmentPieceType type) const {
    Piece piece = GetSlotPiece(int(type));
    return !piece || piece->IsEmptySlot();
}

bool EquipmentDataManager::HasEmptySlots() const {
    for (const Piece& piece : GetInventoryPieces()) {
        // A piece with an unknown Id has no slot type, so it is passed over. A Ring in the
        // inventory gives true only while slot 5 is empty.
        const EquipmentPieceData* data = piece ? Find(piece->Id) : nullptr;
        if (data && IsSlotEmpty(data->EquipmentPieceType())) return true;
    }
    return false;
}

bool EquipmentDataManager::HasNewEquipmentPieces() const {
    for (const Piece& piece : GetInventoryPieces())
        if (piece && piece->IsNew) return true;
    return false;
}

void EquipmentDataManager::EquipPiece(const Piece& piece) {
    const EquipmentPieceData* data = piece ? Find(piece->Id) : nullptr;
    if (!data) {
        Engine::Log::Warning("EquipPiece: no catalogue piece has the Id {0}; nothing was equipped",
                             piece ? piece->Id : -1);
        return;
    }
    // The slot comes from the catalogue entry and not from the piece, which is why the lookup has
    // to succeed before the record is touched.
    _equipment->EquipPiece(piece, data->EquipmentPieceType());
    SaveEquipment();
    if (OnPieceEquipped.HasListeners()) OnPieceEquipped();
}

void EquipmentDataManager::UnEquipPiece(const Piece& piece) {
    const EquipmentPieceData* data = piece ? Find(piece->Id) : nullptr;
    if (!data) {
        Engine::Log::Warning("UnEquipPiece: no catalogue piece has the Id {0}; nothing was unequipped",
                             piece ? piece->Id : -1);
        return;
    }
    int slot = int(data->EquipmentPieceType());
    // Compares the piece object and not its Id, so an inventory piece of the same kind as the
    // equipped one is refused. An empty slot is refused by the same test.
    if (GetSlotPiece(slot) != piece) {
        Engine::Log::Warning("UnEquipPiece: the piece {0} is not the one in its slot; nothing was unequipped",
                             piece->Id);
        return;
    }
    _equipment->UnEquipPiece(slot);
    SaveEquipment();
    if (OnPieceUnEquipped.HasListeners()) OnPieceUnEquipped();
}

void EquipmentDataManager::AddPieceToInventory(const Piece& piece) {
    if (piece) _equipment->AddPieceToInventory(piece);
    SaveEquipment();
}

void EquipmentDataManager::AddPieceListToInventory(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces)
        if (piece) _equipment->AddPieceToInventory(piece);
    // One save after the loop, since each save writes the whole record again.
    SaveEquipment();
}

void EquipmentDataManager::UnsetNewEquipmentPiece(const Piece& piece) {
    // The flag is changed on the caller's piece object, so the save below includes it only when
    // that object is the one held by the record.
    if (piece) piece->IsNew = false;
    SaveEquipment();
}

void EquipmentDataManager::SaveEquipment() {
    std::string json = _equipment->ToJson();
    PlayerPrefs::SetString(EquipmentKey, json);
    // The logged count covers the inventory alone; equipped pieces are not in it.
    Engine::Log::Info("Saving Equipment: {0} | {1}", json, _equipment->_inventoryPieceInstances.size());
}

// Tries EquipmentBackup, then EquipmentBackup2 and so on, until a key is free or already holds
// this text. If the first holds text A and the second is free, text B goes to EquipmentBackup2,
// while A again returns EquipmentBackup and writes nothing. Loading the same damaged text
// repeatedly therefore does not pile up copies.
std::string EquipmentDataManager::KeepBackup(const std::string& text) {
    for (int n = 1;; ++n) {
        std::string key = n == 1 ? std::string(EquipmentBackup) : EquipmentBackup + std::to_string(n);
        if (!PlayerPrefs::HasKey(key)) {
            PlayerPrefs::SetString(key, text);
            return key;
        }
        if (PlayerPrefs::GetString(key) == text) return key;
    }
}

void EquipmentDataManager::LoadEquipment() {
    std::string json = PlayerPrefs::GetString(EquipmentKey);
    // Empty text is treated as no record, and Clear relies on this branch to start over.
    if (json.empty()) {
        Engine::Log::Info("LoadEquipment: No data found, creating empty equipment");
        _equipment = std::make_unique<Equipment>();
        SaveEquipment();
        return;
    }
    Equipment::ReadResult read = Equipment::FromJson(json, [this](int id) { return Find(id); });
    _equipment = std::move(read.record);

    // Unknown Ids are collected only for the warning. Their pieces stay in the record, so they
    // become usable again if the catalogue regains the Id.
    std::string unknown;
    auto noteUnknown = [&](const Piece& piece) {
        if (!piece->IsEmptySlot() && !Find(piece->Id))
            unknown += (unknown.empty() ? "" : ", ") + std::to_string(piece->Id);
    };
    for (const Piece& piece : GetEquippedPieces()) noteUnknown(piece);
    for (const Piece& piece : GetInventoryPieces()) noteUnknown(piece);
    if (!unknown.empty())
        Engine::Log::Warning(
            "LoadEquipment: no catalogue piece has the Id {0}; those pieces are kept in the record but play "
            "no part",
            unknown);

    // Without repairs nothing is written, and the stored text stays exactly as it was read.
    if (read.repairs.empty()) {
        Engine::Log::Info("LoadEquipment: {0} | {1}", json, _equipment->_inventoryPieceInstances.size());
        return;
    }
    // Keep what was stored before the repaired record replaces it, beside any older backup.
    std::string backup = KeepBackup(json);
    std::string reasons;
    for (const std::string& r : read.repairs) reasons += (reasons.empty() ? "" : "; ") + r;
    Engine::Log::Warning(
        "LoadEquipment: the saved equipment was repaired ({0}); the stored text is kept under {1}", reasons,
        backup);
    // Must stay after KeepBackup, because this overwrites the only other copy of the original
    // text.
    SaveEquipment();
}

// Storing empty text sends LoadEquipment down its new-record branch, which also saves the empty
// record. Backups and the upgrade count are left alone, and neither equip event is raised.
void EquipmentDataManager::Clear() {
    PlayerPrefs::SetString(EquipmentKey, "");
    LoadEquipment();
}

int EquipmentDataManager::GetNumberOfEquipmentUpgrades() const {
    return Utils::SavedValues::ReadClampedInt(NumberOfEquipmentUpgrades, 0, INT_MAX);
}

void EquipmentDataManager::IncreaseNumberOfEquipmentUpgrades() {
    // The bounds passed to the read and to the add keep the count from 0 to INT_MAX, so a full
    // counter stays at INT_MAX instead of wrapping to a negative number.
    PlayerPrefs::SetInt(NumberOfEquipmentUpgrades,
                        Utils::SavedValues::SaturatedAdd(GetNumberOfEquipmentUpgrades(), 1, 0, INT_MAX));
}

}  // namespace Application::Data::Equipment
