#pragma once
#include "engine/behaviour/Composite.h"

namespace Engine {

/// Runs its child again and again, one run per tick, until a run fails; ends with Failure.
class UntilFailure final : public Decorator {
    AQ_TASK(UntilFailure, Decorator)
public:
    TaskStatus OnUpdate() override;
};

}  // namespace Engine
