#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Application::Utils {

/// The one component of the loaded scenes that provides the interface I, registered by that component
/// when it wakes. Callers get nullptr while none is registered or once it has been destroyed, so a
/// scene without the provider (a test bed, a menu) skips the call instead of touching freed memory.
template <class I>
class SceneService {
public:
    static I* Get() { return owner_.Get() && !owner_.Get()->IsDestroying() ? instance_ : nullptr; }
    /// Makes `provider` the provider; a later registration replaces an earlier one.
    template <class P>
    static void Set(P* provider) {
        owner_ = Engine::Ref<Engine::Behaviour>(provider);
        instance_ = provider;
    }
    /// Forgets `provider` if it is the one registered.
    static void Clear(const Engine::Behaviour* provider) {
        if (owner_.Get() == provider) {
            owner_.Reset();
            instance_ = nullptr;
        }
    }

private:
    static inline Engine::Ref<Engine::Behaviour> owner_;
    static inline I* instance_ = nullptr;
};

}  // namespace Application::Utils
