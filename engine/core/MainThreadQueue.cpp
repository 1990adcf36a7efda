/*
 * Moves callbacks from a mutex-guarded list that Post fills into a second list that Drain runs
 * with the mutex released, so a callback can call Post without deadlocking.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/CaughtExceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(work));
    hasWork_.store(true, std::memory_order_release);
}

void MainThreadQueue::Drain() {
    if (!hasWork_.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(mutex_);
        running_.swap(waiting_);
        // Cleared under the same mutex Post sets it under, so a post cannot slip between the swap
        // and this store and lose its flag.
        hasWork_.store(false, std::memory_order_relaxed);
    }
    for (auto& work : running_) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("Exception in a main-thread continuation: {0}", e.what());
            Runtime::KeepContentError(e);
            CaughtExceptions::Notify("a main-thread continuation", e);
        }
    }
    running_.clear();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

}  // namespace Engine
