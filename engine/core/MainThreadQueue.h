#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

/// Work handed to the main thread by other threads (the continuations of background service calls).
/// Any thread may post; the runtime drains the queue once per frame, right after input, running the
/// work posted before the drain began in the order it was posted. Work posted while the queue drains
/// runs on the next frame. A posting thread holds the queue by shared pointer, so posting after the
/// runtime ended is harmless: nothing drains it any more and the work is dropped with the queue.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    /// Main thread: runs what is waiting. A continuation that throws is logged; the rest still run.
    void Drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::atomic<bool> hasWork_ = false;  // lets a frame with nothing posted skip the lock
    std::vector<std::function<void()>> waiting_;
    std::vector<std::function<void()>> running_;  // the drain's buffer, kept to spare allocations
};

}  // namespace Engine
