#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI::Energy {

/// The menu's energy bar: the current and maximum energy as text and as a fill and, while the energy is
/// not full, a countdown to its next unit. It reads the store when the countdown runs out, and while the
/// energy is full at most once per cooldown.
class EnergyUser : public Engine::Behaviour {
    AQ_COMPONENT(EnergyUser, Engine::Behaviour)
    Engine::Ref<Engine::Text> _currentEnergyLabel;
    Engine::Ref<Engine::GameObject> _nextEnergyObject;  ///< the countdown's container
    Engine::Ref<Engine::Text> _nextEnergyLabel;
    Engine::Ref<Engine::Image> _fillImage;
    float _fullEnergyReadCooldown = 1.0f;  ///< seconds between store reads while the energy is full
    AQ_FIELDS(_currentEnergyLabel, _nextEnergyObject, _nextEnergyLabel, _fillImage, _fullEnergyReadCooldown)

public:
    void Start() override;
    void LateUpdate() override;

    /// "0" and the value for a value below 10, else the value: 5 → "05".
    static std::string AddLeadingZero(int value);
    float timeToWaitTillNextUpdateInSeconds() const { return _timeToWaitTillNextUpdateInSeconds; }
    bool energyIsFilled() const { return _energyIsFilled; }

private:
    void Check();
    void EnergyUpdate();
    float _timeToWaitTillNextUpdateInSeconds = 0;
    float _cooldownTimer = 0;
    bool _energyIsFilled = false;
    bool _refills = true;  ///< the energy has a next unit to wait for
};

}  // namespace UI::Energy
