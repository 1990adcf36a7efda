#pragma once
#include "engine/behaviour/Composite.h"

namespace Engine {

/// Succeeds whenever its child ends, whatever the child reported.
class ReturnSuccess final : public Decorator {
    AQ_TASK(ReturnSuccess, Decorator)
public:
    TaskStatus OnUpdate() override;
};

}  // namespace Engine
