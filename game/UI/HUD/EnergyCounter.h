#pragma once
#include "UI/HUD/Counter.h"

namespace UI::HUD {

/// Plays the "minus" particle when energy is spent.
class EnergyCounter : public Counter {
    AQ_COMPONENT(EnergyCounter, Counter)

public:
    void Start() override;
    void OnDestroy() override;
    void OnEnergySpent(int energySpent);
};

}  // namespace UI::HUD
