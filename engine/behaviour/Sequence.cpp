/*
 * Steps through the children with current_, moving on within the same tick after a Success and
 * staying put on Running; passing the last child means Success.
 */
#include "engine/behaviour/Sequence.h"

#include "engine/behaviour/TaskRegistry.h"

namespace Engine {

AQ_REGISTER_TASK(Engine::Sequence)

void Sequence::OnStart() { current_ = 0; }

TaskStatus Sequence::OnUpdate() {
    while (current_ < childCount()) {
        TaskStatus s = RunChild(current_);
        if (s == TaskStatus::Running) return s;
        if (s == TaskStatus::Failure) return s;
        ++current_;
    }
    return TaskStatus::Success;
}

}  // namespace Engine
