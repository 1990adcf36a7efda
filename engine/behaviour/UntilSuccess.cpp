/*
 * Reports Running for each child result but Success, so a failed run does not end it.
 */
#include "engine/behaviour/UntilSuccess.h"

#include "engine/behaviour/TaskRegistry.h"

namespace Engine {

AQ_REGISTER_TASK(Engine::UntilSuccess)

TaskStatus UntilSuccess::OnUpdate() {
    TaskStatus s = RunChild(0);
    return s == TaskStatus::Success ? s : TaskStatus::Running;
}

}  // namespace Engine
