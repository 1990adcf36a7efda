/*
 * Reads the services' settings file into a plain struct and holds the rules for keys and URLs that
 * other code checks against too. Load walks the object's members, checks each value as it is read
 * and throws through Fail at the first bad one, so a caller gets either a fully checked struct or
 * an exception.
 */
#include "engine/platform/ServiceSettings.h"

#include <fstream>
#include <iterator>

#include "engine/core/Exceptions.h"
#include "engine/platform/TelemetryServices.h"
#include "engine/serialize/Json.h"

namespace Engine {

namespace {

[[noreturn]] void Fail(const std::string& field, const std::string& rule) {
    throw ContentError(std::string(ServiceSettings::File) + ": " + field + ": " + rule);
}

std::string ReadText(const Json& value, const std::string& field) {
    if (!value.is_string()) Fail(field, "expected text");
    return value.get<std::string>();
}

}  // namespace

// Upper-case digits are refused: "AB…" fails where "ab…" passes.
bool ServiceSettings::IsApiKey(std::string_view key) {
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string ServiceSettings::MaskedKey(std::string_view key) {
    // Too short to cut four characters from, so nothing of it is shown.
    if (key.size() < 4) return "…";
    return "…" + std::string(key.substr(key.size() - 4));
}

bool ServiceSettings::IsHttpUrl(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        return url.size() > prefix.size() && url.substr(0, prefix.size()) == prefix;
    };
    return starts("http://") || starts("https://");
}

bool ServiceSettings::KeepsKeyPrivate(std::string_view url) {
    constexpr std::string_view https = "https://", http = "http://";
    if (url.substr(0, https.size()) == https) return url.size() > https.size();
    if (url.substr(0, http.size()) != http) return false;
    std::string_view host = url.substr(http.size());
    host = host.substr(0, host.find_first_of("/?#"));
    if (size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    // An IPv6 address has colons of its own, so it is cut after its bracket instead of at the
    // first colon. With no closing bracket, npos + 1 wraps to 0 and the empty host is refused.
    if (!host.empty() && host.front() == '[')
        host = host.substr(0, host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    // The character check keeps out names that merely begin like the address, such as
    // "127.example.com".
    const bool loopbackAddress =
        host.substr(0, 4) == "127." && host.find_first_not_of("0123456789.") == std::string_view::npos;
    return host == "localhost" || host == "[::1]" || loopbackAddress;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& contentRoot) {
    ServiceSettings settings;
    const std::filesystem::path path = contentRoot / File;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return settings;
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("(file)", "cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Json j = ParseJson(text, File);
    if (!j.is_object()) Fail("(file)", "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // Members serving as comments are skipped before their value is looked at, so it may be of
        // any type.
        if (key.rfind("//", 0) == 0 || key == "$comment") continue;
        if (key == "ServerUrl") {
            settings.serverUrl = ReadText(*it, key);
            if (!settings.serverUrl.empty() && !KeepsKeyPrivate(settings.serverUrl))
                Fail(key,
                     "expected an https:// URL (http:// only to this machine: every upload carries "
                     "the key), or nothing");
        } else if (key == "ApiKey") {
            // Unlike ServerUrl, an empty text is an error here; a file without a key leaves the
            // member out.
            settings.apiKey = ReadText(*it, key);
            // The rule names the key only by its last characters: settings files get pasted into issues.
            if (!IsApiKey(settings.apiKey))
                Fail(key, "expected 32 lowercase hexadecimal characters (the value ending in " +
                              MaskedKey(settings.apiKey) + ")");
        } else if (key == "GameStartEventToken" || key == "LevelStartEventToken") {
            std::string token = ReadText(*it, key);
            if (token.size() != 6) Fail(key, "expected 6 characters");
            (key == "GameStartEventToken" ? settings.gameStartEventToken : settings.levelStartEventToken) =
                token;
        } else if (key == "RemoteConfigSource") {
            settings.remoteConfigSource = ReadText(*it, key);
        } else {
            // Unknown names are errors, so a misspelt setting is reported instead of silently
            // having no effect.
            Fail(key, "unknown key");
        }
    }
    return settings;
}

const ServiceSettings& ServiceSettings::Current() {
    return TelemetryServices::Current().settings();
}

}  // namespace Engine
