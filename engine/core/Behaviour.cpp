/*
 * Turns changes of the enabled flag into OnEnable and OnDisable calls, and passes routines to the
 * runtime's scheduler. The live_ flag pairs the two calls: OnDisable goes out only after an
 * OnEnable.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

Behaviour::~Behaviour() {
    if (Runtime::Exists()) Runtime::Current().UnregisterBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Runtime& rt = Runtime::Current();
    // Before Awake, on an inactive object or while the lifecycle is suspended, only the flag
    // changes and no callback runs.
    if (!awoken_ || !gameObject() || !gameObject()->activeInHierarchy() || rt.lifecycleSuspended()) return;
    if (value) {
        if (!live_ && !IsDestroying()) {
            // Set before the call, so an OnEnable that disables its own component still gets its
            // OnDisable.
            live_ = true;
            rt.Guard(this, "OnEnable", [&] { OnEnable(); });
            rt.QueueStart(this);
        }
    } else if (live_) {
        live_ = false;
        rt.Guard(this, "OnDisable", [&] { OnDisable(); });
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '{0}' is inactive!",
                   gameObject() ? gameObject()->name() : std::string("?"));
        return {};
    }
    // The routine is moved into the scheduler with this behaviour as its owner, which StopAll
    // later uses to find it.
    return Runtime::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    Runtime::Current().routines().Stop(this, handle);
}

void Behaviour::StopAllRoutines() {
    Runtime::Current().routines().StopAll(this);
}

}  // namespace Engine
