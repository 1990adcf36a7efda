#include "engine/core/CaughtExceptions.h"

namespace Engine {

CaughtExceptions::Observer& CaughtExceptions::Current() {
    static Observer observer;
    return observer;
}

void CaughtExceptions::SetObserver(Observer observer) {
    Current() = std::move(observer);
}

void CaughtExceptions::Notify(const std::string& where, const std::exception& e) noexcept {
    Observer& observer = Current();
    if (!observer) return;
    try {
        observer(where, e);
    } catch (...) {
        // A failing observer must not turn a caught exception into a lost frame.
    }
}

}  // namespace Engine
