#pragma once
// The Runtime's bookkeeping for engine code that is not one of its friends: the serializer builds object
// trees with the lifecycle held and undoes a failed build, Time reads and sets the clock. The game never
// includes internal/ headers (the IncludeLayering test).
#include "engine/core/Runtime.h"

namespace Engine {

class RuntimeAccess {
public:
    static void SuspendLifecycle(Runtime& runtime) { runtime.SuspendLifecycle(); }
    static void ResumeLifecycle(Runtime& runtime) { runtime.ResumeLifecycle(); }
    static void DestroyNow(Runtime& runtime, Object* object) { runtime.DestroyNow(object); }
    static auto& Clock(Runtime& runtime) { return runtime.clock_; }
};

}  // namespace Engine
