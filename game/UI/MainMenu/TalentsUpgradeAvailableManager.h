#pragma once
#include <memory>

#include "Application/Data/Unit/Hero/Talent/TalentsData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace UI::MainMenu {

/// The badge of the PATH tab: on while the gold pays for the next talent upgrade.
class TalentsUpgradeAvailableManager : public Engine::Behaviour {
    AQ_COMPONENT(TalentsUpgradeAvailableManager, Engine::Behaviour)
    Engine::Ref<Engine::GameObject> _indicator;  ///< the badge
    std::shared_ptr<const Application::Data::Unit::Hero::Talent::TalentsData> _talentsData;
    AQ_FIELDS(_indicator, _talentsData)

public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshIndicator();
    void OnGoldUpdated(int goldAmount);

private:
    void Subscribe();
    bool _started = false;
};

}  // namespace UI::MainMenu
