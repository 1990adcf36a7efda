/*
 * Rotates the object every frame by a step scaled with the frame time, while a routine started
 * once in Start reports progress on its own one-second rhythm.
 */
#include "Demo/DemoSpinner.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/TypeRegistry.h"

namespace Demo {

AQ_REGISTER_COMPONENT(DemoSpinner)

void DemoSpinner::Start() { StartRoutine(Report()); }

void DemoSpinner::Update() { transform()->Rotate({0, _degreesPerSecond * Engine::Time::deltaTime(), 0}); }

Engine::Routine DemoSpinner::Report() {
    for (;;) {
        co_await Engine::WaitForSeconds(1.0f);
        // Counts finished waits rather than measured time, so the logged figure can lag slightly
        // behind the real time.
        ++seconds_;
        Engine::Log::Info("{0} has turned for {1} s", gameObject()->name(), seconds_);
    }
}

}  // namespace Demo
