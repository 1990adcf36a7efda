/*
 * Repeats child 0 by turning each result but Failure, Success included, into Running.
 */
#include "engine/behaviour/UntilFailure.h"

#include "engine/behaviour/TaskRegistry.h"

namespace Engine {

AQ_REGISTER_TASK(Engine::UntilFailure)

TaskStatus UntilFailure::OnUpdate() {
    TaskStatus s = RunChild(0);
    return s == TaskStatus::Failure ? s : TaskStatus::Running;
}

}  // namespace Engine
