/*
 * Tries the children in an order shuffled once in OnStart, so a Running child is found again at
 * the same position_ on the next tick.
 */
#include "engine/behaviour/RandomSelector.h"

#include <numeric>
#include <utility>

#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Random.h"

namespace Engine {

AQ_REGISTER_TASK(Engine::RandomSelector)

void RandomSelector::OnStart() {
    order_.resize(size_t(childCount()));
    std::iota(order_.begin(), order_.end(), 0);
    // Shuffles in place from the back: with three children it swaps slot 2, then slot 1.
    for (size_t i = order_.size(); i > 1; --i)
        std::swap(order_[i - 1], order_[size_t(Random::Range(0, int(i)))]);
    position_ = 0;
}

TaskStatus RandomSelector::OnUpdate() {
    while (position_ < order_.size()) {
        TaskStatus s = RunChild(order_[position_]);
        if (s == TaskStatus::Running || s == TaskStatus::Success) return s;
        ++position_;
    }
    return TaskStatus::Failure;
}

}  // namespace Engine
