#pragma once

namespace Engine {

/// While alive, the service client `I::Current()` answers with is `client` (tests put a recording
/// client in place of the real one). Overrides nest; the newest wins and the previous one returns when
/// it ends.
template <class I>
class ClientOverride {
public:
    explicit ClientOverride(I& client) : previous_(current_) { current_ = &client; }
    ~ClientOverride() { current_ = previous_; }
    ClientOverride(const ClientOverride&) = delete;
    ClientOverride& operator=(const ClientOverride&) = delete;

    /// The newest override's client, or null.
    static I* Active() { return current_; }

private:
    I* previous_;
    static inline I* current_ = nullptr;
};

}  // namespace Engine
