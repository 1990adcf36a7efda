/*
 * Applies one swap helper to both the normal run and re-evaluation, so a conditional abort sees
 * the same inverted result that the run reported.
 */
#include "engine/behaviour/Inverter.h"

#include "engine/behaviour/TaskRegistry.h"

namespace Engine {

AQ_REGISTER_TASK(Engine::Inverter)

namespace {
TaskStatus Invert(TaskStatus s) {
    if (s == TaskStatus::Success) return TaskStatus::Failure;
    if (s == TaskStatus::Failure) return TaskStatus::Success;
    return s;
}
}  // namespace

TaskStatus Inverter::OnUpdate() {
    return Invert(RunChild(0));
}
TaskStatus Inverter::Reevaluate() {
    return Invert(child(0)->Reevaluate());
}

}  // namespace Engine
