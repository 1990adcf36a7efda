#pragma once
#include "engine/behaviour/OrderedComposite.h"

namespace Engine {

/// Runs its children in order until one succeeds: Success at the first that succeeds, Failure when all
/// failed. A running child is resumed on the next tick.
class Selector final : public OrderedComposite {
    AQ_TASK(Selector, OrderedComposite)
public:
    Selector() : OrderedComposite(TaskStatus::Success) {}
};

}  // namespace Engine
