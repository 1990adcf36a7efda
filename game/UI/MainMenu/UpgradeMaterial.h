/*
 * Shows the sprite that belongs to an equipment piece type, using the type's number as the index
 * into the sprite array.
 */
#pragma once
#include <array>

#include "Application/Data/Equipment/EquipmentPieceType.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace UI::MainMenu {

/// The picture of the material an upgrade costs.
class UpgradeMaterial : public Engine::Behaviour {
    AQ_COMPONENT(UpgradeMaterial, Engine::Behaviour)
    Engine::Ref<Engine::Image> _icon;
    std::array<Engine::SpriteRef, 6> _equipmentTypeSprites;  ///< by EquipmentPieceType
    AQ_FIELDS(_icon, _equipmentTypeSprites)

public:
    void Initialize(Application::Data::Equipment::EquipmentPieceType type) {
        // A negative type becomes a huge size_t, so one comparison rejects both ends and the old
        // picture stays.
        if (auto* i = _icon.Get(); i && size_t(type) < _equipmentTypeSprites.size())
            i->SetSprite(_equipmentTypeSprites[size_t(type)]);
    }
};

}  // namespace UI::MainMenu
