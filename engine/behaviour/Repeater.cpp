/*
 * Counts finished child runs and reports Running between them, which leaves the next run to a
 * later tick.
 */
#include "engine/behaviour/Repeater.h"

#include "engine/behaviour/TaskRegistry.h"

namespace Engine {

AQ_REGISTER_TASK(Engine::Repeater)

TaskStatus Repeater::OnUpdate() {
    TaskStatus s = RunChild(0);
    if (s == TaskStatus::Running) return s;
    ++runs_;
    if (_endOnFailure && s == TaskStatus::Failure) return s;
    // With _count 2, runs_ goes 1, then 2, and the second result is returned.
    if (!_repeatForever && runs_ >= _count) return s;
    return TaskStatus::Running;
}

}  // namespace Engine
