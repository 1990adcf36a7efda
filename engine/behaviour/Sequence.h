#pragma once
#include "engine/behaviour/OrderedComposite.h"

namespace Engine {

/// Runs its children in order while they succeed: Failure at the first that fails, Success when all
/// succeeded. A running child is resumed on the next tick.
class Sequence final : public OrderedComposite {
    AQ_TASK(Sequence, OrderedComposite)
public:
    Sequence() : OrderedComposite(TaskStatus::Failure) {}
};

}  // namespace Engine
