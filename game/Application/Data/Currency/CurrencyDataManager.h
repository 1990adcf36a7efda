#pragma once
#include <string>

#include "Application/Data/Equipment/EquipmentPieceType.h"
#include "Application/Utils/PersistentManager.h"
#include "engine/core/Event.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Currency {

/// Gold and the six equipment materials, kept in the preferences store (read at every query, written
/// at every change).
class CurrencyDataManager : public Utils::PersistentManager<CurrencyDataManager> {
    AQ_COMPONENT(CurrencyDataManager, Utils::PersistentManager<CurrencyDataManager>)

public:
    static constexpr const char* Gold = "Gold";
    static constexpr const char* HelmMaterials = "HelmMaterials";
    static constexpr const char* ArmorMaterials = "ArmorMaterials";
    static constexpr const char* BootsMaterials = "BootsMaterials";
    static constexpr const char* CapeMaterials = "CapeMaterials";
    static constexpr const char* LocketMaterials = "LocketMaterials";
    static constexpr const char* RingMaterials = "RingMaterials";

    /// The new gold total after every gain or removal.
    Engine::Event<int> OnGoldUpdated;

    /// Adds `amount` (which may be negative); the total stays within 0 .. INT_MAX.
    void GainGold(int amount);
    /// Subtracts `amount`; the total never goes below 0.
    void RemoveGold(int amount);
    int CurrentGold() const;
    /// Adds materials of a kind; a value outside Helm..Ring does nothing. No event.
    void GainMaterials(Equipment::EquipmentPieceType type, int amount);
    /// Subtracts materials of a kind, never below 0; a value outside Helm..Ring does nothing. No event.
    void RemoveMaterials(Equipment::EquipmentPieceType type, int amount);
    /// 0 for a value outside Helm..Ring.
    int CurrentMaterials(Equipment::EquipmentPieceType type) const;
    /// Writes 0 to the gold and the six materials; raises nothing.
    void Clear();

    /// The key of a kind's materials; nullptr for a value outside Helm..Ring.
    static const char* MaterialKey(Equipment::EquipmentPieceType type);

private:
    static void RemoveMaterial(const std::string& key, int amount);
};

}  // namespace Application::Data::Currency
