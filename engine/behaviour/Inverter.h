#pragma once
#include "engine/behaviour/Composite.h"

namespace Engine {

/// Turns its child's Success into Failure and back; Running passes. Over a conditional it is itself
/// re-evaluated by conditional aborts.
class Inverter final : public Decorator {
    AQ_TASK(Inverter, Decorator)
public:
    TaskStatus OnUpdate() override;
    bool CanReevaluate() const override { return child(0)->CanReevaluate(); }
    TaskStatus Reevaluate() override;
};

}  // namespace Engine
