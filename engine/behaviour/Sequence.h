#pragma once
#include "engine/behaviour/Composite.h"

namespace Engine {

/// Runs its children in order while they succeed: Failure at the first that fails, Success when all succeeded. A running child is resumed on the next tick.
class Sequence final : public Composite {
    AQ_TASK(Sequence, Composite)
public:
    void OnStart() override;
    TaskStatus OnUpdate() override;
    int ActiveChild() const override { return running() ? current_ : -1; }
    void JumpTo(int index) override { current_ = index; }

private:
    int current_ = 0;
};

}  // namespace Engine
