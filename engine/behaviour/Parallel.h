#pragma once
#include <vector>

#include "engine/behaviour/Composite.h"

namespace Engine {

/// Runs all its children on every tick side by side: Failure as soon as one fails (the others are
/// aborted), Success once all have succeeded.
class Parallel final : public Composite {
    AQ_TASK(Parallel, Composite)
public:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    std::vector<TaskStatus> results_;
};

}  // namespace Engine
