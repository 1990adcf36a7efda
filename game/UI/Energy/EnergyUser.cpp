/*
 * Keeps the energy display current without reading the store each frame. LateUpdate runs the wait
 * down and Check calls EnergyUpdate once it is used up, then draws the countdown from what is
 * left. Two flags from the last read choose the pace: energy that is short and refills waits for
 * its next unit, while full or non-refilling energy is read again after the cooldown.
 */
#include "UI/Energy/EnergyUser.h"

#include <cmath>

#include "Application/Data/Progression/EnergyDataManager.h"
#include "Application/Utils/TimeUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(UI::Energy::EnergyUser)

namespace UI::Energy {

using Application::Data::Progression::EnergyDataManager;

std::string EnergyUser::AddLeadingZero(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

void EnergyUser::Start() {
    _timeToWaitTillNextUpdateInSeconds = 0;
    _cooldownTimer = 0;
    Check();
}

void EnergyUser::LateUpdate() {
    _timeToWaitTillNextUpdateInSeconds -= Engine::Time::deltaTime();
    Check();
}

void EnergyUser::Check() {
    if (_timeToWaitTillNextUpdateInSeconds <= 0) EnergyUpdate();
    bool counting = !_energyIsFilled && _refills;
    if (auto* next = _nextEnergyObject.Get(); next && next->activeSelf() != counting)
        next->SetActive(counting);
    if (!counting) return;
    float wait = std::max(_timeToWaitTillNextUpdateInSeconds, 0.0f);
    // A wait of 125.7 seconds gives 2 minutes and 5 seconds, shown as 02:05.
    int minutes = int(std::floor(wait / 60));
    int seconds = int(std::floor(std::fmod(wait, 60.0f)));
    if (auto* label = _nextEnergyLabel.Get()) {
        std::string text = AddLeadingZero(minutes) + ":" + AddLeadingZero(seconds);
        if (label->text() != text) label->SetText(std::move(text));
    }
}

void EnergyUser::EnergyUpdate() {
    // The flags start as not full and refilling, so the first call from Start skips the cooldown
    // and fills the display at once.
    if (_energyIsFilled || !_refills) {
        _cooldownTimer += Engine::Time::deltaTime();
        if (_fullEnergyReadCooldown > _cooldownTimer) return;
        _cooldownTimer = 0;
    }
    auto* energy = EnergyDataManager::Instance().Get();
    // The wait stays used up here, so a later frame tries again.
    if (!energy) return;
    float current = energy->GetEnergy();
    float max = energy->GetMaxEnergy();
    _energyIsFilled = current >= max;
    if (auto* label = _currentEnergyLabel.Get()) {
        std::string text =
            std::to_string(int(std::floor(current))) + "/" + std::to_string(int(std::floor(max)));
        if (label->text() != text) label->SetText(std::move(text));
    }
    // A maximum of 0 is always full.
    if (auto* fill = _fillImage.Get()) fill->SetFillAmount(max > 0 ? current / max : 1.0f);
    // Leaves the wait at or below 0, so Check keeps calling and the cooldown alone spaces the
    // reads.
    if (_energyIsFilled) return;
    float rate = energy->GetEnergyRecoveryRatePerHour();
    // Without a refill there is no next unit to count down to: read again after the cooldown.
    _refills = rate > 0;
    _timeToWaitTillNextUpdateInSeconds =
        _refills ? Application::Utils::TimeUtils::TimeToGetNextInSeconds(current, rate) : 0;
}

}  // namespace UI::Energy
