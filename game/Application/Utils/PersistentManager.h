#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/Ref.h"

namespace Application::Utils {

/// A manager that lives for the whole run, one instance per class. The first to wake becomes
/// `Instance()` and keeps its object across scene loads; a copy that wakes later (a later scene holds
/// one too) removes its own component, not its object, and does no start-up work.
///
///     class CurrencyDataManager : public PersistentManager<CurrencyDataManager> {
///         AQ_COMPONENT(CurrencyDataManager, PersistentManager<CurrencyDataManager>)
///     ...
///
/// `Instance()` is a weak handle: using it while no manager lives throws MissingReferenceException
/// (logged by the frame loop) instead of touching freed memory.
template <class T>
class PersistentManager : public Engine::Behaviour {
public:
    static const Engine::Ref<T>& Instance() { return instance_; }

    void Awake() final {
        T* self = static_cast<T*>(this);
        if (T* other = instance_.Get(); other && other != self && !other->IsDestroying()) {
            Engine::Destroy(this);
            return;
        }
        instance_ = Engine::Ref<T>(self);
        AwakeBeforeKeep();
        Engine::DontDestroyOnLoad(gameObject());
        AwakeAfterKeep();
    }

protected:
    /// Start-up work of the surviving instance before its object is kept across loads.
    virtual void AwakeBeforeKeep() {}
    /// Start-up work of the surviving instance after its object is kept across loads.
    virtual void AwakeAfterKeep() {}

private:
    static inline Engine::Ref<T> instance_;
};

}  // namespace Application::Utils
