/*
 * Translates equipment piece kinds into the currency kinds used for reporting, through an explicit
 * case for each named piece.
 */
#include "Application/Utils/EnumUtils.h"

namespace Application::Utils {

Telemetry::SoftCurrencyType EnumUtils::SoftCurrencyTypeByPieceType(Data::Equipment::EquipmentPieceType type) {
    using Data::Equipment::EquipmentPieceType;
    using Telemetry::SoftCurrencyType;
    // With no default label, compilers that check enum switches can warn when a new piece kind
    // lacks a case. A value matching no case, such as one cast from an integer, falls through to
    // the return below.
    switch (type) {
        case EquipmentPieceType::Helm:
            return SoftCurrencyType::HelmMaterial;
        case EquipmentPieceType::Armor:
            return SoftCurrencyType::ArmorMaterial;
        case EquipmentPieceType::Boots:
            return SoftCurrencyType::BootsMaterial;
        case EquipmentPieceType::Cape:
            return SoftCurrencyType::CapeMaterial;
        case EquipmentPieceType::Locket:
            return SoftCurrencyType::LocketMaterial;
        case EquipmentPieceType::Ring:
            return SoftCurrencyType::RingMaterial;
    }
    return SoftCurrencyType::LocketMaterial;
}

}  // namespace Application::Utils
