/*
 * Steps through the children with current_, which stays put on Running so that the next tick
 * resumes there; a Failure moves on within the same tick.
 */
#include "engine/behaviour/Selector.h"

#include "engine/behaviour/TaskRegistry.h"

namespace Engine {

AQ_REGISTER_TASK(Engine::Selector)

void Selector::OnStart() { current_ = 0; }

TaskStatus Selector::OnUpdate() {
    while (current_ < childCount()) {
        TaskStatus s = RunChild(current_);
        if (s == TaskStatus::Running) return s;
        if (s == TaskStatus::Success) return s;
        ++current_;
    }
    return TaskStatus::Failure;
}

}  // namespace Engine
