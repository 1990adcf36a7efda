#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Application/Utils/PersistentManager.h"
#include "engine/core/Event.h"
#include "engine/serialize/Reflection.h"

namespace Application::Data::Progression {

/// Energy pays for matches started from the menu and refills with time, also while the game is closed.
/// It is kept as a fractional amount with the time of the last check and brought up to date on every
/// read.
class EnergyDataManager : public Utils::PersistentManager<EnergyDataManager> {
    AQ_COMPONENT(EnergyDataManager, Utils::PersistentManager<EnergyDataManager>)
    float _startingEnergy = 0;        ///< energy of a new player
    float _maxEnergy = 0;             ///< the refill stops here
    float _energyRecoverPerHour = 0;  ///< units regained per hour
    AQ_FIELDS(_startingEnergy, _maxEnergy, _energyRecoverPerHour)

public:
    static constexpr const char* Energy = "Energy";
    /// Unix seconds of the last check, as decimal text.
    static constexpr const char* EnergyLastCheck = "EnergyLastCheck";

    /// The amount spent, rounded down, after a successful spend.
    Engine::Event<int> OnEnergySpent;

    /// Brings the energy up to date (refill since the last check, capped at the maximum) and returns it.
    /// A read that finds the energy full, as it was at the last check, writes nothing.
    float GetEnergy();
    /// Spends `amount` when the energy suffices; false (and nothing raised) otherwise.
    bool SpendEnergy(float amount);
    /// Adds energy; a total above the maximum is stored rounded down and capped at the next read.
    void AddEnergy(float amount);
    float GetMaxEnergy() const { return _maxEnergy; }
    float GetEnergyRecoveryRatePerHour() const { return _energyRecoverPerHour; }

    /// The decimal Unix seconds of `text`, or nothing when it is not a whole decimal number.
    static std::optional<int64_t> ParseUnixSeconds(const std::string& text);

private:
    void CheckEnergySystemIsStarted();
    /// Stores a changed energy with the current time as its check time.
    void Store(float energy);
    /// Stores the energy and its check time together.
    void Store(float energy, int64_t checkedAt);
    bool warnedClockBack_ = false;
};

}  // namespace Application::Data::Progression
