#pragma once
#include "engine/behaviour/Composite.h"

namespace Engine {

/// Runs its children in order until one succeeds: Success at the first that succeeds, Failure when all failed. A running child is resumed on the next tick.
class Selector final : public Composite {
    AQ_TASK(Selector, Composite)
public:
    void OnStart() override;
    TaskStatus OnUpdate() override;
    int ActiveChild() const override { return running() ? current_ : -1; }
    void JumpTo(int index) override { current_ = index; }

private:
    int current_ = 0;
};

}  // namespace Engine
