/*
 * Links tasks to their owner and parent and sends child runs through the tree instance. RunChild
 * executes the child and passes a finished result to OnChildFinished, where a composite with an
 * abort type has re-evaluable children watched.
 */
#include "engine/behaviour/Task.h"

#include "engine/behaviour/BehaviorTree.h"
#include "engine/behaviour/BehaviorTreeInstance.h"
#include "engine/behaviour/Composite.h"

namespace Engine {

GameObject* Task::gameObject() const {
    return owner_ ? owner_->gameObject() : nullptr;
}
Transform* Task::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

void ParentTask::AddChild(std::unique_ptr<Task> child) {
    child->parent_ = this;
    child->childIndex_ = int(children_.size());
    children_.push_back(std::move(child));
}

TaskStatus ParentTask::RunChild(int index) {
    Task& c = *children_.at(size_t(index));
    TaskStatus s = tree()->Execute(c);
    // Comes before OnChildFinished so that an interrupted tick adds no watch.
    if (tree()->interrupted()) return TaskStatus::Running;
    if (s != TaskStatus::Running) OnChildFinished(index, s);
    return s;
}

void Composite::OnChildFinished(int index, TaskStatus status) {
    if (_abortType != AbortType::None && child(index)->CanReevaluate())
        tree()->WatchConditional(this, index, status);
}

}  // namespace Engine
