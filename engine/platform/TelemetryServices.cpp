/*
 * Keeps the service settings and makes the two outside clients on the first call that needs them.
 * An interface's Current() looks for a test override first, then goes through
 * TelemetryServices::Current() to a getter, which builds the client from the fields as they are at
 * that moment. Configure therefore has to run before either getter.
 */
#include "engine/platform/TelemetryServices.h"

#include <stdexcept>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"

namespace Engine {

static SubsystemRegistrar<TelemetryServices> registrar(FrameOrder::Telemetry);

namespace {
std::filesystem::path CrashFolder(const Runtime& runtime) {
    return runtime.saveDir() / "crashes";
}
}  // namespace

TelemetryServices::TelemetryServices(Runtime& runtime) : runtime_(runtime) {
    try {
        settings_ = ServiceSettings::Load(runtime.contentRoot());
    } catch (const ContentError& e) {
        // The assignment never happened, so settings_ keeps its default value. The flag carries
        // the failure on to AppServices through Setup; Configure sets it back to true.
        Log::Error("{0}", e.what());
        settingsValid_ = false;
    }
    CrashReporter::InstallLogTail();
    CrashReporter::AnnounceWaiting(CrashFolder(runtime));
}

TelemetryServices::~TelemetryServices() {
    // The order matters: the app-services client goes first. Left to the implicit member
    // destruction, it would still be alive during the Close below.
    appServices_.reset();
    if (telemetry_) telemetry_->Close();
    telemetry_.reset();
}

TelemetryServices& TelemetryServices::Current() {
    // Checked first because Runtime::Current() is used below without a check of its own.
    if (!Runtime::Exists()) throw std::logic_error("the service clients need a running engine");
    auto* services = Runtime::Current().Get<TelemetryServices>();
    if (!services) throw std::logic_error("no service clients");
    return *services;
}

void TelemetryServices::Configure(const ServiceSettings& settings, const TelemetryOptions& options) {
    // One client is enough to refuse the change: both are built from these fields, so a later
    // change could leave them running on different values.
    if (telemetry_ || appServices_) {
        Log::Error("The service settings cannot change once a client is made");
        return;
    }
    settings_ = settings;
    settingsValid_ = true;
    options_ = options;
}

TelemetryClient& TelemetryServices::telemetry() {
    if (!telemetry_) telemetry_ = std::make_unique<TelemetryClient>(runtime_.saveDir(), options_);
    return *telemetry_;
}

AppServices& TelemetryServices::appServices() {
    if (!appServices_) {
        AppServices::Setup setup;
        setup.mainThread = runtime_.mainThreadQueue();
        setup.crashFolder = CrashFolder(runtime_);
        setup.remoteConfigSource = settings_.remoteConfigSource;
        setup.contentRoot = runtime_.contentRoot();
        setup.requestTimeout = options_.requestTimeout;
        setup.settingsValid = settingsValid_;
        appServices_ = std::make_unique<AppServices>(std::move(setup));
    }
    return *appServices_;
}

// The interfaces' doors: a test's override, else the running engine's client.

IAnalyticsClient& IAnalyticsClient::Current() {
    if (auto* client = ClientOverride<IAnalyticsClient>::Active()) return *client;
    return TelemetryServices::Current().telemetry();
}

IAttributionClient& IAttributionClient::Current() {
    if (auto* client = ClientOverride<IAttributionClient>::Active()) return *client;
    return TelemetryServices::Current().telemetry();
}

IAppServicesClient& IAppServicesClient::Current() {
    if (auto* client = ClientOverride<IAppServicesClient>::Active()) return *client;
    return TelemetryServices::Current().appServices();
}

void AnalyticsProperties::Set(std::string key, AnalyticsValue value) {
    // Keys stay unique: setting a key again replaces its value and keeps its place, so entries
    // stay in the order of first setting. The search is linear.
    for (auto& entry : entries_)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    entries_.emplace_back(std::move(key), std::move(value));
}

const AnalyticsValue* AnalyticsProperties::Find(std::string_view key) const {
    // The result points into entries_, so don't keep it across a later Set, which may overwrite
    // the value.
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

}  // namespace Engine
