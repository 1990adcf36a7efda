#pragma once
#include "engine/behaviour/Composite.h"

namespace Engine {

/// Runs its children one after another, resuming a running child on the next tick, and ends at the
/// first child that reports `endsOn` (with that status) or, after the last, with the opposite one.
class OrderedComposite : public Composite {
    AQ_TASK(OrderedComposite, Composite)
public:
    explicit OrderedComposite(TaskStatus endsOn) : endsOn_(endsOn) {}
    void OnStart() override { current_ = 0; }
    TaskStatus OnUpdate() override {
        while (current_ < childCount()) {
            TaskStatus s = RunChild(current_);
            if (s == TaskStatus::Running || s == endsOn_) return s;
            ++current_;
        }
        return endsOn_ == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
    }
    int ActiveChild() const override { return running() ? current_ : -1; }
    void JumpTo(int index) override { current_ = index; }

private:
    TaskStatus endsOn_;
    int current_ = 0;
};

}  // namespace Engine
