/*
 * Keeps each balance as an integer under its own preferences key, with no copy in the object. A
 * change reads the stored value, adds or subtracts within 0 .. INT_MAX and writes the result back.
 * Gold changes then tell the listeners, while material changes first turn the kind into a key
 * through MaterialKey.
 */
#include "Application/Data/Currency/CurrencyDataManager.h"

#include <climits>

#include "Application/Utils/SavedValues.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Data::Currency::CurrencyDataManager)

namespace Application::Data::Currency {

using Engine::PlayerPrefs;
using Equipment::EquipmentPieceType;
namespace Saved = Utils::SavedValues;

const char* CurrencyDataManager::MaterialKey(EquipmentPieceType type) {
    switch (type) {
        case EquipmentPieceType::Helm:
            return HelmMaterials;
        case EquipmentPieceType::Armor:
            return ArmorMaterials;
        case EquipmentPieceType::Boots:
            return BootsMaterials;
        case EquipmentPieceType::Cape:
            return CapeMaterials;
        case EquipmentPieceType::Locket:
            return LocketMaterials;
        case EquipmentPieceType::Ring:
            return RingMaterials;
    }
    // Reached by a value cast from an integer outside the enum; the gain, remove and query methods
    // test for this null before touching the store.
    return nullptr;
}

void CurrencyDataManager::GainGold(int amount) {
    int total = Saved::SaturatedAdd(CurrentGold(), amount, 0, INT_MAX);
    // Stored before the event is raised, so a listener that calls CurrentGold already reads the
    // new total. With INT_MAX - 5 held, a gain of 10 gives INT_MAX.
    PlayerPrefs::SetInt(Gold, total);
    if (OnGoldUpdated.HasListeners()) OnGoldUpdated(total);
}

void CurrencyDataManager::RemoveGold(int amount) {
    // Widened before negating because -INT_MIN does not fit in an int. Removing 50 from 30 stores
    // 0, and listeners receive that clamped total rather than -20.
    int total = Saved::SaturatedAdd(CurrentGold(), -(long long)amount, 0, INT_MAX);
    PlayerPrefs::SetInt(Gold, total);
    if (OnGoldUpdated.HasListeners()) OnGoldUpdated(total);
}

int CurrencyDataManager::CurrentGold() const {
    return Saved::ReadClampedInt(Gold, 0, INT_MAX);
}

void CurrencyDataManager::GainMaterials(EquipmentPieceType type, int amount) {
    const char* key = MaterialKey(type);
    if (!key) return;
    PlayerPrefs::SetInt(key, Saved::SaturatedAdd(Saved::ReadClampedInt(key, 0, INT_MAX), amount, 0, INT_MAX));
}

void CurrencyDataManager::RemoveMaterials(EquipmentPieceType type, int amount) {
    if (const char* key = MaterialKey(type)) RemoveMaterial(key, amount);
}

int CurrencyDataManager::CurrentMaterials(EquipmentPieceType type) const {
    const char* key = MaterialKey(type);
    return key ? Saved::ReadClampedInt(key, 0, INT_MAX) : 0;
}

void CurrencyDataManager::Clear() {
    PlayerPrefs::SetInt(Gold, 0);
    // The key goes to the store without a null test here, so each value the enum lists needs its
    // case in MaterialKey.
    for (EquipmentPieceType type : Engine::EnumInfo<EquipmentPieceType>::Values())
        PlayerPrefs::SetInt(MaterialKey(type), 0);
}

void CurrencyDataManager::RemoveMaterial(const std::string& key, int amount) {
    // Same widening as in RemoveGold, so negating the amount cannot overflow.
    PlayerPrefs::SetInt(
        key, Saved::SaturatedAdd(Saved::ReadClampedInt(key, 0, INT_MAX), -(long long)amount, 0, INT_MAX));
}

}  // namespace Application::Data::Currency
