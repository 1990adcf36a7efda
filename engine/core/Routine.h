#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/RoutineFrames.h"

namespace Engine {

class Behaviour;
struct RoutineTask;

/// A routine that waits and resumes, written as a C++20 coroutine:
///
///     Routine Blink() { co_await WaitForSeconds(0.5f); ... }
///     StartRoutine(Blink());
///
/// A routine may `co_await` another routine, which then runs nested inside the caller's owner.
///
/// GCC 12 destroys some temporaries of a `co_await` expression twice when a suspended routine is stopped
/// (its object switched off or destroyed): never write a lambda that captures an owning value
/// (shared_ptr, string, function, container) or a brace-initialised awaiter inside `co_await`. Name it
/// first:  `auto loaded = [op] { return op->isDone(); }; co_await WaitUntil(loaded);`
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
        // Frames are recycled: routines start every frame, each would otherwise be a heap allocation.
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Free(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool IsValid() const { return bool(handle_); }
    bool IsDone() const { return !handle_ || handle_.done(); }

    // Awaiting a routine from another runs it nested.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().task = parent.promise().task;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
    }

private:
    friend class RoutineScheduler;
    Handle handle_;
};

/// Names a started routine so it can be stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, RealSeconds, Until } kind = Kind::None;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> predicate;
};

namespace detail {
void SuspendCurrent(Routine::Handle h, RoutineWait wait);
}

/// Resumes on the first frame at which at least `seconds` of scaled time have passed since the wait
/// began; a wait of 0 or less resumes on the next frame, never in the same one.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    float seconds_;
};

/// Same, in unscaled time.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    float seconds_;
};

/// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Goes on at once when the condition already holds, else resumes on the first later frame where it
/// holds (tested once a frame, in the routine phase).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return predicate_(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
    std::function<bool()> predicate_;
};

/// Resumes once the condition stops holding.
inline WaitUntil WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

}  // namespace Engine
