#pragma once
#include "engine/behaviour/ParentTask.h"
#include "engine/serialize/Enum.h"

namespace Engine {

/// Which conditionals under a composite are re-run on later ticks: Self while the composite's later
/// children run (a change restarts the composite from that conditional), LowerPriority while branches
/// after the composite run (a change aborts them and runs the composite again), Both.
AQ_ENUM(AbortType, int, None = 0, Self = 1, LowerPriority = 2, Both = 3)

/// A task that runs several children.
class Composite : public ParentTask {
    AQ_TASK(Composite, ParentTask)
    AbortType _abortType = AbortType::None;
    AQ_FIELDS(_abortType)
public:
    int MaxChildren() const override { return 1 << 20; }
    AbortType abortType() const { return _abortType; }
    void SetAbortType(AbortType type) { _abortType = type; }

    /// The child running now, for aborts; -1 when none or when the composite runs its children side
    /// by side or in its own order (no child is then "lower priority" than another).
    virtual int ActiveChild() const { return -1; }
    /// Continues with child `index` on the next run step (after an abort).
    virtual void JumpTo(int /*index*/) {}

protected:
    void OnChildFinished(int index, TaskStatus status) override;
};

/// A task that shapes the run of one child.
class Decorator : public ParentTask {
    AQ_TASK(Decorator, ParentTask)
public:
    int MaxChildren() const override { return 1; }
};

}  // namespace Engine
