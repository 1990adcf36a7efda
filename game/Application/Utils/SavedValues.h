#pragma once
// Reading saved integers defensively: the preferences store is outside input, so a value can be out of
// range (a damaged or hand-edited save). These helpers clamp, log a warning naming the key, and write
// nothing: the caller decides whether to repair.
#include <string>

namespace Application::Utils::SavedValues {

/// The stored int under `key` (0 when missing), clamped to [min, max] with a warning when outside.
int ReadClampedInt(const std::string& key, int min, int max);
/// `stored + amount` kept within [min, max] (no overflow).
int SaturatedAdd(int stored, long long amount, int min, int max);

}  // namespace Application::Utils::SavedValues
