/*
 * Moves shared piece pointers between the six slots and the inventory, and turns the whole record
 * to and from text. Equipping pushes out the slot's former piece through UnEquipPiece, which
 * refills the slot with a fresh marker. FromJson first reads the fields, then repairs slots, then
 * the inventory, and notes each repair as text for the caller.
 */
#include "Application/Data/Equipment/Equipment.h"

#include <algorithm>

#include "engine/serialize/SavedRecord.h"

namespace Application::Data::Equipment {

using Game::Equipment::EquipmentPieceInstance;

Equipment::Equipment() {
    // Each slot gets a marker of its own; with a shared one, a change made through one slot would
    // show in the others.
    for (auto& slot : _equippedPieceInstances) slot = std::make_shared<EquipmentPieceInstance>();
}

void Equipment::SetEquippedPieceInstances(Slots slots) {
    for (auto& slot : slots)
        if (!slot) slot = std::make_shared<EquipmentPieceInstance>();
    _equippedPieceInstances = std::move(slots);
}

void Equipment::SetInventoryPieceInstances(std::vector<Piece> pieces) {
    std::erase(pieces, nullptr);
    _inventoryPieceInstances = std::move(pieces);
}

void Equipment::EquipPiece(const Piece& piece, EquipmentPieceType slot) {
    int index = int(slot);
    if (!piece || index < 0 || index >= NumberOfSlots) return;
    // The old piece must move out before the slot is overwritten, or its pointer would be lost.
    // Testing for a marker first keeps an empty slot's marker out of the inventory.
    if (!_equippedPieceInstances[size_t(index)]->IsEmptySlot()) UnEquipPiece(index);
    _equippedPieceInstances[size_t(index)] = piece;
    // Compares pointers, not contents, so another piece with the same Id and Level stays in the
    // inventory. A piece that was never there is simply equipped.
    auto it = std::find(_inventoryPieceInstances.begin(), _inventoryPieceInstances.end(), piece);
    if (it != _inventoryPieceInstances.end()) _inventoryPieceInstances.erase(it);
}

void Equipment::UnEquipPiece(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= NumberOfSlots) return;
    _inventoryPieceInstances.push_back(_equippedPieceInstances[size_t(slotIndex)]);
    _equippedPieceInstances[size_t(slotIndex)] = std::make_shared<EquipmentPieceInstance>();
}

void Equipment::AddPieceToInventory(const Piece& piece) {
    if (piece) _inventoryPieceInstances.push_back(piece);
}

std::string Equipment::ToJson() const {
    return Engine::Serial::WriteRecordText(*this);
}

namespace {

/// Keeps a piece's level inside the per-level tables.
void CheckLevel(EquipmentPieceInstance& piece, const std::string& where, std::vector<std::string>& repairs) {
    // Levels count from 0, so the highest is one below MaxLevel. With a top of 29, level 35
    // becomes 29 and level -3 becomes 0.
    int top = EquipmentPieceInstance::MaxLevel - 1;
    if (piece.Level >= 0 && piece.Level <= top) return;
    int clamped = std::clamp(piece.Level, 0, top);
    // Noted before the assignment below, while the piece still has the level that was read.
    repairs.push_back(where + " has Level " + std::to_string(piece.Level) + " (kept as " +
                      std::to_string(clamped) + ")");
    piece.Level = clamped;
}

}  // namespace

Equipment::ReadResult Equipment::FromJson(const std::string& text, const Catalogue& catalogue) {
    ReadResult result;
    result.record = std::make_unique<Equipment>();
    Equipment& record = *result.record;
    auto& repairs = result.repairs;
    // This assignment replaces the list, so it has to come before the checks that append to it.
    repairs = Engine::Serial::ReadRecordText(text, record, "the saved equipment");

    // What the field list cannot know: slots hold pieces of their own kind, the inventory holds pieces.
    std::vector<Piece> displaced;
    for (size_t i = 0; i < record._equippedPieceInstances.size(); ++i) {
        Piece& piece = record._equippedPieceInstances[i];
        std::string where = "slot " + std::to_string(i);
        // Markers are dealt with before the level check, which would otherwise raise their Level
        // of -1 to 0 and report it. One with another Level, or flagged as new, is listed as a
        // repair.
        if (!piece || piece->IsEmptySlot()) {
            if (!piece || piece->Level != -1 || piece->IsNew)
                repairs.push_back(where + " is an empty slot written otherwise (kept empty)");
            piece = std::make_shared<EquipmentPieceInstance>();
            continue;
        }
        CheckLevel(*piece, where, repairs);
        // The look-up gives null for an unknown Id, and the piece then stays in its slot.
        const EquipmentPieceData* data = catalogue(piece->Id);
        if (data && int(data->EquipmentPieceType()) != int(i)) {
            repairs.push_back(where + " holds a piece of another slot (moved to the inventory)");
            // The copied pointer keeps the piece alive when the slot is refilled. A piece of kind
            // 1 found in slot 0 goes to the inventory even if slot 1 is free, with its level
            // already checked above.
            displaced.push_back(piece);
            piece = std::make_shared<EquipmentPieceInstance>();
        }
    }
    auto& inventory = record._inventoryPieceInstances;
    // Nothing is erased during this pass, so the index in each message is the piece's position in
    // the list as read.
    for (size_t i = 0; i < inventory.size(); ++i) {
        std::string where = "inventory piece " + std::to_string(i);
        if (!inventory[i] || inventory[i]->IsEmptySlot())
            repairs.push_back(where + " is not a piece (left out)");
        else
            CheckLevel(*inventory[i], where, repairs);
    }
    std::erase_if(inventory, [](const Piece& p) { return !p || p->IsEmptySlot(); });
    // Added after the pass and the erasure, so displaced pieces are not checked twice and land
    // behind the saved ones.
    for (Piece& p : displaced) inventory.push_back(p);
    return result;
}

}  // namespace Application::Data::Equipment
