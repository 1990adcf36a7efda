#pragma once
#include <string>

#include "Application/Utils/PersistentManager.h"
#include "engine/platform/AppServicesClient.h"
#include "engine/serialize/Reflection.h"

namespace Application::Telemetry {

/// Checks that the app-services client can run; once it reports available (on the main thread, a few
/// frames after waking), starts the remote configuration and switches crash reporting on. Offers the
/// one remote value, the main menu's battle background colour (six hexadecimal digits), which no
/// screen reads.
class AppServicesManager : public Utils::PersistentManager<AppServicesManager> {
    AQ_COMPONENT(AppServicesManager, Utils::PersistentManager<AppServicesManager>)

public:
    static constexpr const char* MainMenuBattleBackgroundColorKey =
        "config_main_battle_screen_background_color";
    static constexpr const char* MainMenuBattleBackgroundColorDefaultValue = "5F6BB9";

    bool IsAppServicesReady() const { return _appReady; }
    /// The default until the services are ready, then the remote configuration's value (itself the
    /// default until fetched values are activated).
    std::string GetMainBattleBackgroundColor() const;

protected:
    void AwakeAfterKeep() override;

private:
    void OnDependencyCheck(Engine::DependencyStatus status);

    Engine::IAppServicesApp* _app = nullptr;
    Engine::IRemoteConfig* _remoteConfig = nullptr;
    bool _appReady = false;
    bool _appConfigReady = false;  // never set: nothing waits for the configuration
};

}  // namespace Application::Telemetry
