#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// The outside services' settings (content/settings/services.json). Every key is optional; a missing
/// file leaves them all empty: no server (events go to the local journal), no remote configuration.
struct ServiceSettings {
    static constexpr const char* File = "settings/services.json";

    std::string serverUrl;             ///< analytics endpoint, http:// or https://; empty: local journal
    std::string apiKey;                ///< 32 lowercase hexadecimal characters; never logged in full
    std::string gameStartEventToken;   ///< attribution token, 6 characters
    std::string levelStartEventToken;  ///< attribution token, 6 characters
    /// Where remote configuration is fetched from: an http(s) URL or a file (a relative path is taken
    /// from the content folder); empty: nothing is fetched and the defaults stay.
    std::string remoteConfigSource;

    /// Reads `<contentRoot>/settings/services.json`. Throws ContentError
    /// "settings/services.json: <field>: <rule>" for a malformed file, an unknown key or a bad value.
    static ServiceSettings Load(const std::filesystem::path& contentRoot);

    /// Exactly 32 characters, each 0-9 or a-f.
    static bool IsApiKey(std::string_view key);
    /// A key as it may be shown: "…" and its last four characters.
    static std::string MaskedKey(std::string_view key);
    /// An http:// or https:// URL.
    static bool IsHttpUrl(std::string_view url);
    /// A server the key may travel to: https://, or http:// only to this machine (localhost, 127.x.x.x,
    /// [::1]), since every upload carries the key.
    static bool KeepsKeyPrivate(std::string_view url);

    /// The running engine's settings (TelemetryServices); throws std::logic_error without an engine.
    static const ServiceSettings& Current();
};

}  // namespace Engine
