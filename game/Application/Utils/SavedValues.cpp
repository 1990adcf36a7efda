/*
 * Bounds checks for integers that come from or go into the save: reading clamps the value and
 * warns, while adding works in a wider type so the sum is clamped before it becomes an int again.
 * Both rely on std::clamp, which requires min <= max.
 */
#include "Application/Utils/SavedValues.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace Application::Utils::SavedValues {

int ReadClampedInt(const std::string& key, int min, int max) {
    int value = Engine::PlayerPrefs::GetInt(key);
    if (value < min || value > max) {
        int clamped = std::clamp(value, min, max);
        Engine::Log::Warning("Saved value {0} = {1} is outside {2}..{3}; using {4}", key, value, min, max,
                             clamped);
        return clamped;
    }
    return value;
}

int SaturatedAdd(int stored, long long amount, int min, int max) {
    // Widening comes first because 2147483000 + 1000 does not fit an int; as long long it is
    // 2147484000 and clamps to max.
    long long total = (long long)stored + amount;
    return int(std::clamp<long long>(total, min, max));
}

}  // namespace Application::Utils::SavedValues
