/*
 * Ticks the children that have not yet succeeded, in index order, and keeps their last results in
 * results_, which OnStart must size before OnUpdate indexes it.
 */
#include "engine/behaviour/Parallel.h"

#include "engine/behaviour/BehaviorTreeInstance.h"
#include "engine/behaviour/TaskRegistry.h"

namespace Engine {

AQ_REGISTER_TASK(Engine::Parallel)

void Parallel::OnStart() {
    results_.assign(size_t(childCount()), TaskStatus::Inactive);
}

TaskStatus Parallel::OnUpdate() {
    bool allDone = true;
    for (int i = 0; i < childCount(); ++i) {
        if (results_[size_t(i)] == TaskStatus::Success) continue;
        TaskStatus s = RunChild(i);
        // Leaves before s is stored, because RunChild reports Running for an interrupted tick
        // whatever the child returned.
        if (tree()->interrupted()) return TaskStatus::Running;
        results_[size_t(i)] = s;
        if (s == TaskStatus::Failure) {
            for (int k = 0; k < childCount(); ++k) tree()->Abort(*child(k));
            return TaskStatus::Failure;
        }
        if (s != TaskStatus::Success) allDone = false;
    }
    return allDone ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace Engine
