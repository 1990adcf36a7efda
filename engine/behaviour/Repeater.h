#pragma once
#include "engine/behaviour/Composite.h"

namespace Engine {

/// Runs its child again after each run, at most one run per tick: `_count` times, or for ever, and
/// optionally stops at the first Failure. Ends with the last run's result.
class Repeater final : public Decorator {
    AQ_TASK(Repeater, Decorator)
    int _count = 1;  ///< runs before it ends (without `_repeatForever`). [Limit: >= 1]
    bool _repeatForever = false;
    bool _endOnFailure = false;  ///< end (with Failure) when a run fails
    AQ_FIELDS(_count, _repeatForever, _endOnFailure)
public:
    void OnStart() override { runs_ = 0; }
    TaskStatus OnUpdate() override;

private:
    int runs_ = 0;
};

}  // namespace Engine
