#include "Application/Data/Progression/EnergyDataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Application/Utils/TimeUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UtcClock.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Data::Progression::EnergyDataManager)

namespace Application::Data::Progression {

using Engine::PlayerPrefs;

std::optional<int64_t> EnergyDataManager::ParseUnixSeconds(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

void EnergyDataManager::CheckEnergySystemIsStarted() {
    if (!PlayerPrefs::HasKey(EnergyLastCheck)) {
        Store(_startingEnergy);
        return;
    }
    std::string text = PlayerPrefs::GetString(EnergyLastCheck);
    std::optional<int64_t> last = ParseUnixSeconds(text);
    if (!last) {
        // A damaged check time: keep the stored energy and count the refill from now on.
        Engine::Log::Warning(
            "Saved value {0} = '{1}' is not a time; keeping the energy and counting from now",
            EnergyLastCheck, text);
        PlayerPrefs::SetString(EnergyLastCheck, std::to_string(Engine::UtcClock::NowUnixSeconds()));
        return;
    }
    if (*last <= 0) Store(_startingEnergy);
}

float EnergyDataManager::GetEnergy() {
    CheckEnergySystemIsStarted();
    float stored = PlayerPrefs::GetFloat(Energy);
    int64_t now = Engine::UtcClock::NowUnixSeconds();
    int64_t last = ParseUnixSeconds(PlayerPrefs::GetString(EnergyLastCheck)).value_or(now);
    int64_t elapsed = now - last;
    // Full at the last check and full now: the check time may stay where it is, since nothing refills
    // past the maximum and every change stores the time with the new energy. A menu that reads a full
    // energy every frame then writes nothing.
    bool stayedFull = stored >= _maxEnergy && elapsed >= 0;
    if (elapsed < 0) {
        // The device clock went back: refill nothing rather than drain the energy.
        if (!warnedClockBack_)
            Engine::Log::Warning("The clock is {0} s behind the last energy check; no refill for that time",
                                 -elapsed);
        warnedClockBack_ = true;
        elapsed = 0;
    }
    float e = std::max(stored, 0.0f) +
              _energyRecoverPerHour * float(elapsed) / float(Utils::TimeUtils::SecondsInHour);
    e = std::min(e, _maxEnergy);
    if (stayedFull)
        PlayerPrefs::SetFloat(Energy, e);
    else
        Store(e, now);
    return e;
}

void EnergyDataManager::Store(float energy) {
    Store(energy, Engine::UtcClock::NowUnixSeconds());
}

void EnergyDataManager::Store(float energy, int64_t checkedAt) {
    // One without the other would count the same hours of refill again at the next read.
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetFloat(Energy, energy);
    PlayerPrefs::SetString(EnergyLastCheck, std::to_string(checkedAt));
}

bool EnergyDataManager::SpendEnergy(float amount) {
    float e = GetEnergy() - amount;
    if (!(e >= 0)) return false;
    Store(e);
    if (OnEnergySpent.HasListeners()) OnEnergySpent(int(std::floor(amount)));
    return true;
}

void EnergyDataManager::AddEnergy(float amount) {
    float v = GetEnergy() + amount;
    if (v > _maxEnergy) v = std::floor(v);
    Store(v);
}

}  // namespace Application::Data::Progression
