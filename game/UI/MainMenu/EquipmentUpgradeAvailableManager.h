#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace UI::MainMenu {

class EquipmentScreen;

/// The badge of the EQUIPMENT tab: on while some inventory piece is new or fits an empty slot.
class EquipmentUpgradeAvailableManager : public Engine::Behaviour {
    AQ_COMPONENT(EquipmentUpgradeAvailableManager, Engine::Behaviour)
    Engine::Ref<Engine::GameObject> _indicator;  ///< the badge
    AQ_FIELDS(_indicator)

public:
    void Start() override;
    void OnDestroy() override;

    void RefreshIndicator();
    void CurrencyDataManager_OnGoldUpdated(int gold);
    void EquipmentDataManager_OnPieceEquipped() { RefreshIndicator(); }
    void EquipmentDataManager_OnPieceUnEquipped() { RefreshIndicator(); }
    void EquipmentScreen_OnPiecesUnsetAsNew() { RefreshIndicator(); }
    void EquipmentScreen_OnEquipmentPieceButtonClicked() { RefreshIndicator(); }

private:
    Engine::Ref<EquipmentScreen> _equipmentScreen;  ///< found when it starts, inactive or not
};

}  // namespace UI::MainMenu
