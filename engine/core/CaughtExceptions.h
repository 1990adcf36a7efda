#pragma once
#include <exception>
#include <functional>
#include <string>

namespace Engine {

/// The frame goes on when game code throws: the runtime catches what lifecycle calls, routines,
/// behaviour-tree tasks and main-thread continuations throw, and logs it. An observer (the crash
/// reporter, once switched on) hears of each such exception too, from inside the catch block, so it can
/// still take the stack.
class CaughtExceptions {
public:
    /// `where` names the caught call ("CrashReportingTester on 'Tester'.Update").
    using Observer = std::function<void(const std::string& where, const std::exception& e)>;

    /// Replaces the observer (an empty one stops the notices). Main thread.
    static void SetObserver(Observer observer);
    /// Called by the runtime's catch blocks after logging. An observer that throws is ignored.
    static void Notify(const std::string& where, const std::exception& e) noexcept;

private:
    static Observer& Current();
};

}  // namespace Engine
