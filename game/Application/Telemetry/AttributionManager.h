#pragma once
#include <string>

#include "Application/Utils/PersistentManager.h"
#include "engine/serialize/Reflection.h"

namespace Application::Telemetry {

/// Sends the install-attribution service its game-start event once per run, when the first manager
/// wakes (in the first scene).
class AttributionManager : public Utils::PersistentManager<AttributionManager> {
    AQ_COMPONENT(AttributionManager, Utils::PersistentManager<AttributionManager>)

public:
    /// The service's tokens for its events (6 characters each): settings
    /// (content/settings/services.json).
    static const std::string& GameStartEventToken();
    static const std::string& LevelStartEventToken();

    void TrackGameStart();
    /// The level-start event; nothing sends it.
    void TrackLevelStart();

protected:
    void AwakeBeforeKeep() override { TrackGameStart(); }

private:
    static void Track(const std::string& token);
};

}  // namespace Application::Telemetry
