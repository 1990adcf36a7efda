#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

/// Declares a component or asset class's registry name and its base, inside the class body.
#define AQ_COMPONENT(Type, Base)                         \
public:                                                  \
    using Self = Type;                                   \
    using Super = Base;                                  \
    static constexpr const char* StaticTypeName = #Type; \
    const char* TypeName() const override {              \
        return #Type;                                    \
    }                                                    \
                                                         \
private:

/// Something attached to a game object.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// The registry name of the concrete class.
    virtual const char* TypeName() const = 0;
    std::string DebugName() const override;
    /// Called after the serializer has set the fields (and resolved references), before Awake.
    virtual void OnAfterDeserialize() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
};

}  // namespace Engine
