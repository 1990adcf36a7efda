/*
 * Waking starts an asynchronous dependency check, whose result reaches OnDependencyCheck on a
 * later frame. Only an available status stores the app and remote configuration pointers, raises
 * _appReady and configures crash reporting. The colour getter relies on that flag to know that
 * _remoteConfig is set.
 */
#include "Application/Telemetry/AppServicesManager.h"

#include <chrono>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Telemetry::AppServicesManager)

namespace Application::Telemetry {

void AppServicesManager::AwakeAfterKeep() {
    _appReady = false;
    _appConfigReady = false;
    // The continuation comes on a later frame: by then this manager may be gone (the run ended).
    Engine::Ref<AppServicesManager> self(this);
    Engine::IAppServicesClient::Current().CheckAndFixDependenciesAsync(
        [self](Engine::DependencyStatus status) {
            if (AppServicesManager* manager = self.Get()) manager->OnDependencyCheck(status);
        });
}

void AppServicesManager::OnDependencyCheck(Engine::DependencyStatus status) {
    // On failure both pointers stay null and _appReady stays false, so the getter keeps answering
    // with the built-in default.
    if (status != Engine::DependencyStatus::Available) {
        Engine::Log::Error("Could not resolve all app-services dependencies: {0}", Engine::ToString(status));
        return;
    }
    Engine::IAppServicesClient& client = Engine::IAppServicesClient::Current();
    _app = &client.DefaultApp();
    _appReady = true;
    _remoteConfig = &client.DefaultRemoteConfig();
    _remoteConfig->FetchAsync(std::chrono::seconds(0));
    _remoteConfig->SetDefaultsAsync(
        {{MainMenuBattleBackgroundColorKey, MainMenuBattleBackgroundColorDefaultValue}});
    _remoteConfig->ActivateAsync();
    client.Crashes().SetReportUncaughtExceptionsAsFatal(true);
    _app->SetLogLevel(Engine::AppServicesLogLevel::Debug);
}

std::string AppServicesManager::GetMainBattleBackgroundColor() const {
    // This test must come before the dereference below: _remoteConfig is null until the dependency
    // check succeeds, and a caller may ask earlier.
    if (!_appReady) return MainMenuBattleBackgroundColorDefaultValue;
    return _remoteConfig->GetString(MainMenuBattleBackgroundColorKey);
}

}  // namespace Application::Telemetry
