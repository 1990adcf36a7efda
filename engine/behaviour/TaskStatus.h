#pragma once
#include "engine/serialize/Enum.h"

namespace Engine {

/// What a task reports each tick. Inactive: not run yet in this run of its parent (or aborted).
AQ_ENUM(TaskStatus, int, Inactive = 0, Failure = 1, Success = 2, Running = 3)

}  // namespace Engine
