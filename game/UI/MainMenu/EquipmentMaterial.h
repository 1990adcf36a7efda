#pragma once
#include <array>

#include "Application/Data/Equipment/EquipmentPieceType.h"
#include "engine/animation/Animator.h"
#include "engine/core/AssetRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI::MainMenu {

/// One material counter: the kind's picture and "x 12". The match's rewards panel shows its material
/// rewards with it too.
class EquipmentMaterial : public Engine::Behaviour {
    AQ_COMPONENT(EquipmentMaterial, Engine::Behaviour)
    std::array<Engine::SpriteRef, 6> _equipmentTypeSprites;  ///< by EquipmentPieceType
    Engine::Ref<Engine::Image> _equipmentPieceTypeIcon;
    Engine::Ref<Engine::Text> _materialAmountText;
    Engine::Ref<Engine::Animator> _animator;
    AQ_FIELDS(_equipmentTypeSprites, _equipmentPieceTypeIcon, _materialAmountText, _animator)

public:
    static constexpr const char* Times = "x";
    static constexpr int Hidden = Engine::Animator::StringToHash("Hidden");
    static constexpr int Normal = Engine::Animator::StringToHash("Normal");

    void OnEnable() override;

    /// Shows the kind with its saved amount; a reward starts hidden (its panel reveals it).
    void Initialize(Application::Data::Equipment::EquipmentPieceType type, bool isReward);
    void UpdateAmount(int amount);
    /// The kind picture shown.
    const Engine::SpriteRef& GetSprite() const;

private:
    /// The state Initialize asked for, played again when the counter comes live (an animator that is
    /// not live yet ignores the call); 0 before Initialize.
    int _state = 0;
};

}  // namespace UI::MainMenu
