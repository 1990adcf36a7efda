/*
 * Connects the energy manager's spent event to the particle for the counter's lifetime; OnDestroy
 * removes the handler that Start added, so the event does not call a destroyed counter.
 */
#include "UI/HUD/EnergyCounter.h"

#include "Application/Data/Progression/EnergyDataManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::HUD::EnergyCounter)

namespace UI::HUD {

using Application::Data::Progression::EnergyDataManager;

void EnergyCounter::Start() {
    if (auto* energy = EnergyDataManager::Instance().Get())
        energy->OnEnergySpent.Add(this, &EnergyCounter::OnEnergySpent);
}

void EnergyCounter::OnDestroy() {
    if (auto* energy = EnergyDataManager::Instance().Get())
        energy->OnEnergySpent.Remove(this, &EnergyCounter::OnEnergySpent);
}

void EnergyCounter::OnEnergySpent(int energySpent) {
    // Negated so the particle shows a loss: spending 5 displays -5.
    SubtractAnimationParticle(-energySpent);
}

}  // namespace UI::HUD
