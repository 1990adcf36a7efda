/*
 * Passes Running through so that the child is resumed, and turns any other status into Success.
 */
#include "engine/behaviour/ReturnSuccess.h"

#include "engine/behaviour/TaskRegistry.h"

namespace Engine {

AQ_REGISTER_TASK(Engine::ReturnSuccess)

TaskStatus ReturnSuccess::OnUpdate() {
    TaskStatus s = RunChild(0);
    return s == TaskStatus::Running ? s : TaskStatus::Success;
}

}  // namespace Engine
