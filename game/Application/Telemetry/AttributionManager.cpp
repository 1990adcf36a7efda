/*
 * Each public tracking call reads its token from the current service settings and passes it to
 * Track, which builds the event and hands it to the attribution client.
 */
#include "Application/Telemetry/AttributionManager.h"

#include "engine/platform/AttributionClient.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Telemetry::AttributionManager)

namespace Application::Telemetry {

// Looked up at every call and not cached here, so an event uses the token the settings hold then.
const std::string& AttributionManager::GameStartEventToken() {
    return Engine::ServiceSettings::Current().gameStartEventToken;
}

const std::string& AttributionManager::LevelStartEventToken() {
    return Engine::ServiceSettings::Current().levelStartEventToken;
}

void AttributionManager::Track(const std::string& token) {
    Engine::AttributionEvent event(token);
    Engine::IAttributionClient::Current().TrackEvent(event);
}

void AttributionManager::TrackGameStart() {
    Track(GameStartEventToken());
}

void AttributionManager::TrackLevelStart() {
    Track(LevelStartEventToken());
}

}  // namespace Application::Telemetry
