#include "Application/Data/Equipment/Equipment.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/core/Exceptions.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/Json.h"

namespace Application::Data::Equipment {

using Game::Equipment::EquipmentPieceInstance;
using OrderedJson = Engine::Json;

Equipment::Equipment() {
    for (auto& slot : _equippedPieceInstances) slot = std::make_shared<EquipmentPieceInstance>();
}

void Equipment::EquipPiece(const Piece& piece, EquipmentPieceType slot) {
    int index = int(slot);
    if (!piece || index < 0 || index >= NumberOfSlots) return;
    if (!_equippedPieceInstances[size_t(index)]->IsEmptySlot()) UnEquipPiece(index);
    _equippedPieceInstances[size_t(index)] = piece;
    auto it = std::find(_inventoryPieceInstances.begin(), _inventoryPieceInstances.end(), piece);
    if (it != _inventoryPieceInstances.end()) _inventoryPieceInstances.erase(it);
}

void Equipment::UnEquipPiece(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= NumberOfSlots) return;
    _inventoryPieceInstances.push_back(_equippedPieceInstances[size_t(slotIndex)]);
    _equippedPieceInstances[size_t(slotIndex)] = std::make_shared<EquipmentPieceInstance>();
}

void Equipment::AddPieceToInventory(const Piece& piece) {
    _inventoryPieceInstances.push_back(piece);
}

namespace {

OrderedJson PieceJson(const EquipmentPieceInstance& p) {
    OrderedJson j = OrderedJson::object();
    j["Id"] = p.Id;
    j["Level"] = p.Level;
    j["IsNew"] = p.IsNew;
    return j;
}

std::optional<int> AsInt(const OrderedJson& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    long long v = it->get<long long>();
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return int(v);
}

/// Reads one piece; nothing when it has no readable Id. Notes every other repair in `repairs`.
Equipment::Piece ReadPiece(const OrderedJson& j, const std::string& where,
                           std::vector<std::string>& repairs) {
    if (!j.is_object()) {
        repairs.push_back(where + " is not a piece");
        return nullptr;
    }
    std::optional<int> id = AsInt(j, "Id");
    if (!id) {
        repairs.push_back(where + " has no readable Id");
        return nullptr;
    }
    auto piece = std::make_shared<EquipmentPieceInstance>();
    piece->Id = *id;
    if (std::optional<int> level = AsInt(j, "Level"))
        piece->Level = *level;
    else {
        repairs.push_back(where + " has no readable Level");
        piece->Level = 0;
    }
    auto isNew = j.find("IsNew");
    if (isNew != j.end() && isNew->is_boolean())
        piece->IsNew = isNew->get<bool>();
    else
        repairs.push_back(where + " has no readable IsNew");
    if (j.size() != 3) repairs.push_back(where + " has unexpected members");
    return piece;
}

/// A piece as the game may hold it: a known Id and a level within the tables. Nothing for a piece
/// that cannot be kept.
Equipment::Piece Checked(Equipment::Piece piece, const std::string& where,
                         const Equipment::Catalogue& catalogue, std::vector<std::string>& repairs) {
    if (!piece || piece->IsEmptySlot()) return piece;
    if (!catalogue(piece->Id)) {
        repairs.push_back(where + " has the unknown piece Id " + std::to_string(piece->Id));
        return nullptr;
    }
    int top = EquipmentPieceInstance::MaxLevel - 1;
    if (piece->Level < 0 || piece->Level > top) {
        int clamped = std::clamp(piece->Level, 0, top);
        repairs.push_back(where + " has Level " + std::to_string(piece->Level) + " (kept as " +
                          std::to_string(clamped) + ")");
        piece->Level = clamped;
    }
    return piece;
}

}  // namespace

std::string Equipment::ToJson() const {
    OrderedJson j = OrderedJson::object();
    OrderedJson& slots = j["_equippedPieceInstances"] = OrderedJson::array();
    for (const Piece& p : _equippedPieceInstances)
        slots.push_back(PieceJson(p ? *p : EquipmentPieceInstance()));
    OrderedJson& inventory = j["_inventoryPieceInstances"] = OrderedJson::array();
    for (const Piece& p : _inventoryPieceInstances)
        if (p) inventory.push_back(PieceJson(*p));
    return j.dump();
}

Equipment::ReadResult Equipment::FromJson(const std::string& text, const Catalogue& catalogue) {
    ReadResult result;
    result.record = std::make_unique<Equipment>();
    Equipment& record = *result.record;
    auto& repairs = result.repairs;

    OrderedJson j;
    try {
        j = Engine::ParseJson(text, "the equipment record");
    } catch (const Engine::ContentError&) {
        j = OrderedJson();  // repaired below like any other text that is not an object
    }
    if (!j.is_object()) {
        repairs.push_back("the text is not a JSON object");
        return result;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "_equippedPieceInstances" && it.key() != "_inventoryPieceInstances")
            repairs.push_back("unexpected member '" + it.key() + "'");

    std::vector<Piece> displaced;  // readable pieces that cannot stay where they were
    auto slots = j.find("_equippedPieceInstances");
    if (slots == j.end() || !slots->is_array()) {
        repairs.push_back("no slot list");
    } else {
        if (slots->size() != size_t(NumberOfSlots))
            repairs.push_back("the slot list holds " + std::to_string(slots->size()) + " slots instead of 6");
        for (size_t i = 0; i < slots->size(); ++i) {
            std::string where = "slot " + std::to_string(i);
            Piece piece = Checked(ReadPiece((*slots)[i], where, repairs), where, catalogue, repairs);
            if (!piece) continue;
            if (piece->IsEmptySlot()) {
                if (piece->Level != -1 || piece->IsNew)
                    repairs.push_back(where + " is an empty slot with a level or new flag");
                continue;
            }
            const EquipmentPieceData* data = catalogue(piece->Id);
            if (i >= size_t(NumberOfSlots) || int(data->EquipmentPieceType()) != int(i)) {
                repairs.push_back(where + " holds a piece of another slot (moved to the inventory)");
                displaced.push_back(piece);
                continue;
            }
            record._equippedPieceInstances[i] = piece;
        }
    }
    auto inventory = j.find("_inventoryPieceInstances");
    if (inventory == j.end() || !inventory->is_array()) {
        repairs.push_back("no inventory list");
    } else {
        for (size_t i = 0; i < inventory->size(); ++i) {
            std::string where = "inventory piece " + std::to_string(i);
            Piece piece = Checked(ReadPiece((*inventory)[i], where, repairs), where, catalogue, repairs);
            if (!piece) continue;
            if (piece->IsEmptySlot()) {
                repairs.push_back(where + " is an empty-slot marker");
                continue;
            }
            record._inventoryPieceInstances.push_back(piece);
        }
    }
    for (Piece& p : displaced) record._inventoryPieceInstances.push_back(p);
    return result;
}

}  // namespace Application::Data::Equipment
