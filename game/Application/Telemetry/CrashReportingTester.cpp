/*
 * Counts updates down and throws when the count runs out.
 */
#include "Application/Telemetry/CrashReportingTester.h"

#include <stdexcept>

#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Application::Telemetry::CrashReportingTester)

namespace Application::Telemetry {

void CrashReportingTester::Update() {
    if (_updatesBeforeException <= 0) {
        // Reset before the throw, as nothing after it runs; a counter left at 0 would throw every
        // update.
        _updatesBeforeException = 60;
        throw std::runtime_error("test exception please ignore");
    }
    --_updatesBeforeException;
}

}  // namespace Application::Telemetry
