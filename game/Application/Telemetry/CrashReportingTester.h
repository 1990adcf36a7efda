#pragma once
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace Application::Telemetry {

/// A test of crash reporting: throws "test exception please ignore" on its first frame and then on
/// every 61st (frames 1, 62, 123, ...). The runtime catches each throw, so the game goes on. Nothing
/// in the game creates it; a scene that wants reports holds one.
class CrashReportingTester : public Engine::Behaviour {
    AQ_COMPONENT(CrashReportingTester, Engine::Behaviour)

public:
    void Start() override { _updatesBeforeException = 0; }
    void Update() override;

private:
    int _updatesBeforeException = 0;
};

}  // namespace Application::Telemetry
