#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace AqFuzz {

/// The input as text (readers take files, which may hold any bytes).
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A scratch copy of the shipped content folder, where a target writes its file beside the shipped ones
/// ("scenes/Fuzz.json").
const std::filesystem::path& ContentRoot();
/// Writes the input as ContentRoot()/<contentPath>.
void WriteContent(const std::string& contentPath, std::string_view text);

/// The game's types registered, the video and sound drivers headless, the log quiet: what every
/// target needs before its first runtime.
void Prepare();

/// The headless runtime every target shares (started on first use, on the scratch content and an
/// empty save folder).
Engine::Runtime& SharedRuntime();
/// The scratch save folder (emptied by ResetSaves).
const std::filesystem::path& SaveDir();
void ResetSaves();

/// Runs `read`, which must either succeed or throw ContentError: anything else escaping it (another
/// exception) is a fault and stops the run with the input kept.
void ExpectContentErrorOnly(const std::function<void()>& read);

/// Aborts the run when an error-level line was logged while `run` ran (a reader logs repairs as warnings).
void ExpectNoErrorLogged(const std::function<void()>& run);

}  // namespace AqFuzz
