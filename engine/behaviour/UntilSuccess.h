#pragma once
#include "engine/behaviour/Composite.h"

namespace Engine {

/// Runs its child again and again, one run per tick, until a run succeeds; ends with Success.
class UntilSuccess final : public Decorator {
    AQ_TASK(UntilSuccess, Decorator)
public:
    TaskStatus OnUpdate() override;
};

}  // namespace Engine
