#pragma once
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"

namespace Engine {

/// Weak handle to an engine object: reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) id_ = static_cast<const Object*>(object)->GetInstanceId();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The target, or nullptr when empty or destroyed.
    T* Get() const { return ptr_ && ObjectTable::IsAlive(id_) ? ptr_ : nullptr; }
    /// The target; throws MissingReferenceException when empty or destroyed.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { *this = Ref(); }
    ObjectId Id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const {
        T* p = Get();
        if (!p)
            throw MissingReferenceException(ptr_ ? "The object has been destroyed but is still accessed"
                                                 : "Access through an empty reference");
        return p;
    }
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace Engine
