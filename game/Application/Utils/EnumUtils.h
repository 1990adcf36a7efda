#pragma once
#include <vector>

#include "Application/Data/Equipment/EquipmentPieceType.h"
#include "Application/Telemetry/SoftCurrencyType.h"
#include "engine/serialize/Enum.h"

namespace Application::Utils {

class EnumUtils {
public:
    /// The material currency of a piece kind (its value + 1); LocketMaterial for a value outside Helm..Ring.
    static Telemetry::SoftCurrencyType SoftCurrencyTypeByPieceType(Data::Equipment::EquipmentPieceType type);

    /// Every value of the enumeration, in ascending order of value.
    template <Engine::ReflectedEnum T>
    static std::vector<T> GetValues() {
        return Engine::EnumInfo<T>::Values();
    }
};

}  // namespace Application::Utils
