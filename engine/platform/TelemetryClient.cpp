/*
 * Turns analytics and attribution calls into JSON text and stores it in the durable queue, from
 * which an uploader delivers it. LogEvent and TrackEvent each take an id, build the object and
 * hand it to Accept, which pushes it and wakes the uploader if there is one. Initialize creates
 * that uploader once, with a transport chosen by the server URL, so SetServerUrl has to come
 * before it. Until then events just collect in the queue.
 */
#include "engine/platform/TelemetryClient.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/ServiceSettings.h"

namespace Engine {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Sixteen digits of four bits each use up the 64 random bits, lowest first: bits ending in 0x2f
// give an id starting with "f2". The clock is mixed into the seed alongside the random device.
std::string RandomSessionId() {
    std::random_device device;
    std::mt19937_64 random((uint64_t(device()) << 32) ^ device() ^
                           uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    static const char* digits = "0123456789abcdef";
    std::string id(16, '0');
    uint64_t bits = random();
    for (char& c : id) {
        c = digits[bits & 15];
        bits >>= 4;
    }
    return id;
}

int64_t UnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/// A float as its shortest decimal form, so 0.1f reads 0.1 in the JSON and not 0.100000001490116.
OrderedJson FloatJson(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return OrderedJson(double(value));
    *end = '\0';
    // Reading the short text back gives the double nearest to it: 0.1f is written as "0.1" and
    // becomes the double 0.1, while a direct cast would keep the float's rounding error.
    return OrderedJson(std::strtod(text, nullptr));
}

// Floats need their own branch ahead of the general one, which would widen them to double
// directly. An unset value becomes null.
OrderedJson ValueJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> OrderedJson {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<V, float>)
                return FloatJson(v);
            else
                return v;
        },
        value);
}

}  // namespace

TelemetryClient::TelemetryClient(std::filesystem::path saveDir, TelemetryOptions options)
    : saveDir_(std::move(saveDir)),
      options_(options),
      queue_(saveDir_ / TelemetryQueue::FileName),
      sessionId_(RandomSessionId()) {}

// Delivery ends here, while queue_ still exists for the uploader to work on.
TelemetryClient::~TelemetryClient() {
    Close();
}

// The uploader is stopped but kept, so initialized() stays true, deliveredCount() can still be
// read and a later Initialize is refused.
void TelemetryClient::Close() {
    if (uploader_) uploader_->Close();
}

void TelemetryClient::SetServerUrl(const std::string& url) {
    if (uploader_) {
        Log::Warning("Analytics: the server cannot change once the client is initialised");
        return;
    }
    serverUrl_ = url;
}

// A refusal leaves uploader_ null, so the call may be repeated with a corrected key or URL. The
// key is checked even when events go to the local journal.
void TelemetryClient::Initialize(const std::string& apiKey) {
    if (uploader_) {
        Log::Warning("Analytics: the client is already initialised");
        return;
    }
    if (!ServiceSettings::IsApiKey(apiKey)) {
        Log::Error(
            "Analytics: the API key ending in {0} is not 32 lowercase hexadecimal characters; events stay "
            "queued",
            ServiceSettings::MaskedKey(apiKey));
        return;
    }
    if (!serverUrl_.empty() && !ServiceSettings::KeepsKeyPrivate(serverUrl_)) {
        Log::Error(
            "Analytics: the server URL is neither https:// nor http:// to this machine (every upload "
            "carries the key); events stay queued");
        return;
    }
    std::unique_ptr<EventTransport> transport;
    if (serverUrl_.empty())
        transport =
            std::make_unique<JournalTransport>(saveDir_, options_.journalMaxBytes, options_.journalKeep);
    else
        transport = std::make_unique<HttpTransport>(serverUrl_, apiKey, options_.requestTimeout);
    if (logging_)
        Log::Debug("Analytics: initialised with the key ending in {0}, delivering to {1}",
                   ServiceSettings::MaskedKey(apiKey), transport->Describe());
    UploaderOptions uploader = options_.uploader;
    // The uploader gets the flag as it stands now, so logging is to be switched on before
    // Initialize for it to apply there.
    uploader.logging = logging_;
    uploader_ = std::make_unique<EventUploader>(queue_, std::move(transport), uploader);
}

std::string TelemetryClient::PeekNextId() const {
    return sessionId_ + "-" + std::to_string(nextEvent_);
}

// The number is spent even if the queue then refuses the event, so ids may have gaps but do not
// repeat within a run. The first one ends in "-1".
std::string TelemetryClient::NextId() {
    std::string id = PeekNextId();
    ++nextEvent_;
    return id;
}

void TelemetryClient::LogEvent(const std::string& name, const AnalyticsProperties& properties) {
    const std::string id = NextId();
    OrderedJson event;
    event["id"] = id;
    event["kind"] = "event";
    event["name"] = name;
    if (trackSession_) event["session_id"] = sessionId_;
    event["time"] = UnixMilliseconds();
    // Assigning an object first makes an event without properties carry {} instead of null.
    // Properties must stay the last member added: ordered_json stores members in a vector, and
    // another one could move them and leave props dangling.
    OrderedJson& props = event["properties"] = OrderedJson::object();
    for (const auto& [key, value] : properties.entries()) props[key] = ValueJson(value);
    Accept(id, event.dump(), name);
}

void TelemetryClient::TrackEvent(const AttributionEvent& attribution) {
    const std::string id = NextId();
    OrderedJson event;
    event["id"] = id;
    event["kind"] = "attribution";
    event["token"] = attribution.token();
    if (trackSession_) event["session_id"] = sessionId_;
    event["time"] = UnixMilliseconds();
    Accept(id, event.dump(), "attribution " + attribution.token());
}

void TelemetryClient::Accept(const std::string& id, const std::string& body, const std::string& what) {
    // Stored before the uploader is woken, so that it finds the event when it looks.
    if (!queue_.Push(id, body)) return;
    if (logging_) Log::Debug("Analytics: {0} queued as {1}", what, id);
    if (uploader_) uploader_->Wake();
}

}  // namespace Engine
